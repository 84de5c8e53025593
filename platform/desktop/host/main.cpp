// The desktop host of the Ironvale native core.
#include <cstdio>

extern "C" const char* ironvale_library_version();

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("%s desktop host\n", ironvale_library_version());
  return 0;
}
