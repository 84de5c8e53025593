/*
 * Horizontal and vertical alignment values, numbered 0 to 2 as LabelLoader casts them.
 */
#pragma once
namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
