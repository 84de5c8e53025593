#pragma once
// One field of a data store with its virtual getter and setter (strings and
// lists by value), declared where the field stands in the record; an omitted
// initial value means empty, 0 or false.
#include <utility>

#define IV_DATA_FIELD(Type, Name, ...)                                  \
 public:                                                                \
  virtual Type get##Name() const { return m_##Name; }                   \
  virtual void set##Name(Type value) { m_##Name = std::move(value); }   \
                                                                        \
 private:                                                               \
  Type m_##Name{__VA_ARGS__};
