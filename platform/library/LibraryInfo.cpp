// Identity of the product library, callable from the Java layer's loader checks.
extern "C" __attribute__((visibility("default"))) const char* ironvale_library_version() {
  return "Ironvale 0.1.0";
}
