// mapmaker: turns a battle map's text description into the map data file the
// game reads ("<id>.md") and its publish record ("<id>.publishData").
//
//   mapmaker <description.map> <out.md> <out.publishData>
//
// The description names tiles in tile coordinates; every blocked tile also
// lies under an obstacle polygon and every obstacle polygon covers exactly the
// blocked tiles, because the polygons are the outline of the union of the
// blocked tiles' squares in tile space, mapped to map points.
//
// Description lines (# starts a comment):
//   name <text>                 the map's name (for the publish record)
//   size <N>                    tiles per side, first
//   symmetric                   every following shape also stands turned half
//                               a turn about the map's centre, (x, y) -> (N-1-x, N-1-y)
//   <flags> <shape>             flags: block, nostand, sight, joined by commas
//     rect x0 y0 x1 y1          tiles x0 <= x < x1, y0 <= y < y1
//     disc cx cy r              tiles whose centre lies within r of (cx, cy)
//     line x0 y0 x1 y1 w        tiles whose centre lies within w / 2 of the segment
//     poly x y x y ...          tiles whose centre lies inside the polygon
// Shapes use tile coordinates; a tile's centre is (x + 0.5, y + 0.5).
#include <polyclipping/clipper.hpp>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxTilesPerSide = 936;  // polygon vertices are int16 map points

enum Flag : unsigned { kBlock = 1, kNoStand = 2, kSight = 4 };

struct Map {
  std::string name;
  int n = 0;
  bool symmetric = false;
  std::vector<unsigned> flags;  // [x * n + y]

  int half() const { return n / 2; }
  bool exists(int i, int j) const {
    const int h = half();
    return i >= 0 && j >= 0 && i < n && j < n && i + j >= h - 1 && i + j <= n + h && i - j <= h && j - i <= h;
  }
};

struct Failure {
  std::string message;
};

[[noreturn]] void fail(int line, const std::string& message) {
  throw Failure{"line " + std::to_string(line) + ": " + message};
}

bool insidePolygon(double px, double py, const std::vector<double>& xy) {
  bool inside = false;
  const size_t count = xy.size() / 2;
  for (size_t i = 0, j = count - 1; i < count; j = i++) {
    const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

double distanceToSegment(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0, lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0 ? ((px - x0) * dx + (py - y0) * dy) / lengthSquared : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double ex = x0 + t * dx - px, ey = y0 + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Whether the shape covers tile (i, j).
bool covers(const std::string& shape, const std::vector<double>& v, int i, int j) {
  const double cx = i + 0.5, cy = j + 0.5;
  if (shape == "rect") return i >= v[0] && i < v[2] && j >= v[1] && j < v[3];
  if (shape == "disc") return (cx - v[0]) * (cx - v[0]) + (cy - v[1]) * (cy - v[1]) <= v[2] * v[2];
  if (shape == "line") return distanceToSegment(cx, cy, v[0], v[1], v[2], v[3]) <= v[4] * 0.5;
  return insidePolygon(cx, cy, v);
}

unsigned parseFlags(const std::string& text, int line) {
  unsigned flags = 0;
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    if (part == "block") {
      flags |= kBlock;
    } else if (part == "nostand") {
      flags |= kNoStand;
    } else if (part == "sight") {
      flags |= kSight;
    } else {
      fail(line, "unknown flag \"" + part + "\"");
    }
  }
  return flags;
}

Map readDescription(std::istream& in) {
  Map map;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const size_t comment = text.find('#');
    if (comment != std::string::npos) text.resize(comment);
    std::stringstream words(text);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "name") {
      std::getline(words >> std::ws, map.name);
      continue;
    }
    if (first == "size") {
      if (map.n != 0) fail(line, "size given twice");
      if (!(words >> map.n) || map.n < 2 || map.n > kMaxTilesPerSide) fail(line, "size must be 2.." + std::to_string(kMaxTilesPerSide));
      map.flags.assign(static_cast<size_t>(map.n) * map.n, 0);
      continue;
    }
    if (first == "symmetric") {
      map.symmetric = true;
      continue;
    }
    if (map.n == 0) fail(line, "a shape before the size");
    const unsigned flags = parseFlags(first, line);
    std::string shape;
    words >> shape;
    std::vector<double> values;
    double value = 0;
    while (words >> value) values.push_back(value);
    if (!words.eof()) fail(line, "a value that is not a number");
    const bool known = (shape == "rect" && values.size() == 4) || (shape == "disc" && values.size() == 3) ||
                       (shape == "line" && values.size() == 5) ||
                       (shape == "poly" && values.size() >= 6 && values.size() % 2 == 0);
    if (!known) fail(line, "unknown shape or wrong number of values: \"" + shape + "\"");
    for (int i = 0; i < map.n; ++i) {
      for (int j = 0; j < map.n; ++j) {
        if (!covers(shape, values, i, j)) continue;
        const int turnedI = map.n - 1 - i, turnedJ = map.n - 1 - j;
        if (map.exists(i, j)) map.flags[static_cast<size_t>(i) * map.n + j] |= flags;
        if (map.symmetric && map.exists(turnedI, turnedJ)) {
          map.flags[static_cast<size_t>(turnedI) * map.n + turnedJ] |= flags;
        }
      }
    }
  }
  if (map.n == 0) throw Failure{"the description has no size"};
  return map;
}

// The outline of the blocked tiles: the union of their unit squares in tile
// space, outer rings counter-clockwise and the rings of enclosed pockets
// clockwise, mapped to map points.
std::vector<std::vector<std::pair<int, int>>> obstaclePolygons(const Map& map) {
  ClipperLib::Paths squares;
  for (int i = 0; i < map.n; ++i) {
    for (int j = 0; j < map.n; ++j) {
      if (!(map.flags[static_cast<size_t>(i) * map.n + j] & kBlock)) continue;
      squares.push_back({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}});
    }
  }
  ClipperLib::Paths united;
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);  // rings that touch at a corner come out as separate rings
  clipper.AddPaths(squares, ClipperLib::ptSubject, true);
  clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);

  // Tile corner (i, j) lies at ((i - j + H) * 35, (i + j - H) * 21); the map
  // keeps the orientation of tile space.
  std::vector<std::vector<std::pair<int, int>>> polygons;
  const int h = map.half();
  for (const ClipperLib::Path& ring : united) {
    std::vector<std::pair<int, int>> polygon;
    for (const ClipperLib::IntPoint& p : ring) {
      const long long i = p.X, j = p.Y;
      polygon.push_back({static_cast<int>((i - j + h) * 35), static_cast<int>((i + j - h) * 21)});
    }
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

void put16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& out, int32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((uint32_t(v) >> shift) & 0xff));
}

void putRecord(std::string& out, int type, int32_t value, const std::vector<std::pair<int, int>>& items) {
  put32(out, static_cast<int32_t>(8 + 4 * items.size()));
  put16(out, type);
  put16(out, 0);
  put32(out, value);
  for (const auto& item : items) {
    put16(out, item.first);
    put16(out, item.second);
  }
}

std::string mapData(const Map& map) {
  std::string out;
  putRecord(out, 1, map.n, {});
  for (const auto& polygon : obstaclePolygons(map)) putRecord(out, 2, static_cast<int32_t>(polygon.size()), polygon);
  const std::pair<unsigned, int> tileBlocks[] = {{kBlock, 3}, {kNoStand, 4}, {kSight, 5}};
  for (const auto& block : tileBlocks) {
    std::vector<std::pair<int, int>> tiles;
    for (int i = 0; i < map.n; ++i) {
      for (int j = 0; j < map.n; ++j) {
        if (map.flags[static_cast<size_t>(i) * map.n + j] & block.first) tiles.push_back({i, j});
      }
    }
    if (!tiles.empty()) putRecord(out, block.second, static_cast<int32_t>(tiles.size()), tiles);
  }
  return out;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mapmaker <description.map> <out.md> <out.publishData>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "mapmaker: cannot read " << argv[1] << "\n";
    return 1;
  }
  try {
    const Map map = readDescription(in);
    const std::string data = mapData(map);
    // The publish record names the map and the checksum of its data, so that
    // two clients' logs show whether they played on the same map.
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08lx",
                  crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const std::string publish = "name " + map.name + "\nsize " + std::to_string(map.n) + "\nbytes " +
                                std::to_string(data.size()) + "\ncrc32 " + checksum + "\n";
    if (!writeFile(argv[2], data) || !writeFile(argv[3], publish)) {
      std::cerr << "mapmaker: cannot write the outputs of " << argv[1] << "\n";
      return 1;
    }
  } catch (const Failure& failure) {
    std::cerr << argv[1] << ": " << failure.message << "\n";
    return 1;
  }
  return 0;
}
