// Linked into every fuzz target: the log lines that refused inputs produce are
// expected by the millions in a run and would only bury a crash report.
#include <string>

#include "engine/base/Log.h"

namespace {

const bool kQuietLog = [] {
  engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
  return true;
}();

}  // namespace
