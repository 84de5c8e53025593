#pragma once
// The desktop host's sub-commands. Each command lives in its own source file
// in this folder and registers itself with a static `HostCommandRegistration`,
// so a new command is a new file: `ironvale <name> [arguments...]`.
#include <string>
#include <vector>

namespace host {

struct HostCommand {
  const char* name;
  // The arguments after the name, as shown by "help" (may be empty).
  const char* usage;
  const char* summary;
  // Gets the arguments after the command name; returns the process exit code.
  int (*run)(const std::vector<std::string>& arguments);
};

// Registers a command while the program starts (a file-scope object).
class HostCommandRegistration {
 public:
  explicit HostCommandRegistration(const HostCommand& command);
};

// Registered commands sorted by name.
std::vector<HostCommand> hostCommands();
const HostCommand* findHostCommand(const std::string& name);
// The command that runs when none is named.
extern const char* const kDefaultHostCommand;

}  // namespace host
