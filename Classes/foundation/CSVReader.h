#pragma once
// Reader of configuration-table text: splits a plain or enciphered table into
// rows of text cells and converts cells into numbers. Table classes create one
// as a local object, copy their rows out of it and let it go.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CSVReader {
 public:
  CSVReader();
  // Reads the plain file at `path` (see readFromFile).
  explicit CSVReader(const char* path);

  // Names the table in the log lines of the reads that follow; readFromFile
  // names it by its path. Lines are logged by number and length, never by text.
  void setTableName(const std::string& name) { tableName_ = name; }

  // Clears the reader and parses the plain file at `path`. 1 when the file was
  // read, 0 when it could not be opened or holds 4 GiB or more (the reader is
  // then empty). A file that cannot be opened or read to its end is named in
  // a log line.
  int readFromFile(const char* path);
  // Clears the reader and parses `length` bytes, deciphered first when
  // `decrypt` is set. Always 1; a length of 0 or less gives an empty reader.
  int readFromData(const char* data, int length, bool decrypt);
  // The `length` bytes deciphered with the table key of the settings
  // (SettingSource); empty for a length of 0 or less.
  static std::string decryptCSV(const char* data, int length);

  // The text of a cell; when row or column is out of range, "" with
  // `emptyWhenMissing` set and null without it. The pointer lives until the
  // reader is cleared, refilled or destroyed.
  const char* getItem(int row, int column, bool emptyWhenMissing) const;
  // Number of rows, header and blank rows included.
  int rowsNum() const { return static_cast<int>(rowCells_.size()); }
  // The largest cell count any row read by this reader has had.
  unsigned int colsNum() const { return columnCount_; }

  // Reads the cell as a decimal number of type T (int, short or float): a
  // missing, empty or blank cell leaves `value` unchanged, a cell that does not
  // begin with a number stores 0, an integer out of range stores T's limit.
  template <typename T>
  void copyItem(T& value, int row, int column) const;

  static std::string lTrim(const std::string& text);
  static std::string rTrim(const std::string& text);
  static std::string trim(const std::string& text);

  // Splits one line (up to its first zero byte) into cells appended to `cells`.
  // Always 1.
  int parseRow(const char* line, std::vector<std::string>& cells);
  // The line splitter, fed one byte at a time; `afterCarriageReturn` makes a
  // line feed that follows a carriage return end no second row.
  void handleChar(const char& c, std::string& line, std::vector<std::string>& cells, bool& afterCarriageReturn);
  // Destroys all rows; the column count stays.
  void clear();

 private:
  // Splits text_ (everything read) into rows and cells in place.
  void parseText();
  void addRow(size_t lineBegin, size_t lineEnd);
  void endRow(std::string& line, std::vector<std::string>& cells);

  std::string tableName_;
  unsigned int columnCount_ = 0;
  // The text read, with each cell's text cut out of it in place and ended by
  // a zero byte; cells are offsets into it and rows index their first cell.
  std::string text_;
  std::vector<uint32_t> cellOffsets_;
  std::vector<uint32_t> rowCells_;
};

template <>
void CSVReader::copyItem<int>(int& value, int row, int column) const;
template <>
void CSVReader::copyItem<short>(short& value, int row, int column) const;
template <>
void CSVReader::copyItem<float>(float& value, int row, int column) const;
