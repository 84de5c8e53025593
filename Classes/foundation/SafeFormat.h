#pragma once
// Fills a language text that asks for one integer, such as "%d/5" or
// "%d%%", without handing the text to printf: texts arrive with resource
// updates, and a "%s", "%n" or a second conversion in one must never reach a
// formatting function. The first "%d" takes the number, "%%" prints one "%"
// as printf would, and everything else, further conversions included, is
// printed as it stands.
#include <cstdint>
#include <string>

namespace SafeFormat {

std::string fillInt(const std::string& text, int64_t value);

}  // namespace SafeFormat
