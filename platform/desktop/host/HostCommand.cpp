#include "HostCommand.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Built on first use: registrations run during static initialisation, in no
// particular order between files.
std::vector<HostCommand>& registry() {
  static std::vector<HostCommand> commands;
  return commands;
}

}  // namespace

const char* const kDefaultHostCommand = "run";

HostCommandRegistration::HostCommandRegistration(const HostCommand& command) { registry().push_back(command); }

std::vector<HostCommand> hostCommands() {
  std::vector<HostCommand> sorted = registry();
  std::sort(sorted.begin(), sorted.end(),
            [](const HostCommand& a, const HostCommand& b) { return std::strcmp(a.name, b.name) < 0; });
  return sorted;
}

const HostCommand* findHostCommand(const std::string& name) {
  for (const HostCommand& command : registry()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

}  // namespace host
