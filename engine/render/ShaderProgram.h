#pragma once
// A shader program as data: a name and its two sources. There is no GPU here,
// so nothing is compiled; drawables carry program states that tests inspect.
#include <string>
#include <utility>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource)
      : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

  const std::string& name() const { return name_; }
  const std::string& vertexSource() const { return vertexSource_; }
  const std::string& fragmentSource() const { return fragmentSource_; }

 private:
  std::string name_;
  std::string vertexSource_;
  std::string fragmentSource_;
};

}  // namespace engine
