// The desktop host of the Ironvale native core: `ironvale [command] [arguments...]`.
// Without a command it runs the default one; the commands are listed by "help".
// The log shows info lines and above; `--verbose`, anywhere among the
// arguments, shows the debug lines too. `--threads N`, anywhere among them,
// searches each think tick's roads on N threads in every battle (1: each road
// when asked; by default as many as the cores allow, up to 4, where the
// library's own default is 1: the host's battles and replays exercise the
// pool); the battles are the same on any number.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HostCommand.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/WorkerThreadsOption.h"
#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"

extern "C" const char* ironvale_library_version();

namespace {

int printHelp(const std::vector<std::string>& /*arguments*/) {
  std::printf("%s desktop host\n\nusage: ironvale [command] [arguments...] [--verbose] [--threads N]\n\n",
              ironvale_library_version());
  for (const host::HostCommand& command : host::hostCommands()) {
    const std::string call = std::string(command.name) + (*command.usage ? " " : "") + command.usage;
    std::printf("  ironvale %s\n      %s%s\n", call.c_str(), command.summary,
                std::strcmp(command.name, host::kDefaultHostCommand) == 0 ? " (the default)" : "");
  }
  return 0;
}

int printVersion(const std::vector<std::string>& /*arguments*/) {
  std::printf("%s\n", ironvale_library_version());
  return 0;
}

const host::HostCommandRegistration helpCommand({"help", "", "lists the commands", &printHelp});
const host::HostCommandRegistration versionCommand({"version", "", "prints the library version", &printVersion});

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  bool verbose = false;
  BattleLogic::setDefaultWorkerThreads(engine::WorkerPool::threadsForThisMachine());
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verbose") == 0) {
      verbose = true;
    } else if (std::strcmp(argv[i], "--threads") == 0) {
      const char* text = i + 1 < argc ? argv[i + 1] : nullptr;
      const int threads = WorkerThreadsOption::read(text);
      if (threads == 0) {
        std::fprintf(stderr, "ironvale: %s\n", WorkerThreadsOption::refusal(text).c_str());
        return 2;
      }
      BattleLogic::setDefaultWorkerThreads(threads);
      ++i;
    } else {
      arguments.emplace_back(argv[i]);
    }
  }
  engine::setLogLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
  std::string name = host::kDefaultHostCommand;
  if (!arguments.empty() && !arguments.front().empty() && arguments.front()[0] != '-') {
    name = arguments.front();
    arguments.erase(arguments.begin());
  } else if (!arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h")) {
    name = "help";
    arguments.erase(arguments.begin());
  }
  const host::HostCommand* command = host::findHostCommand(name);
  if (!command) {
    std::fprintf(stderr, "ironvale: unknown command \"%s\" (try \"ironvale help\")\n", name.c_str());
    return 2;
  }
  return command->run(arguments);
}
