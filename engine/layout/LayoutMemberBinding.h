#pragma once
// The glue of member binding: compare the name, cast the node to the member's
// class and keep it. A missing node or a node of another class is reported
// with the engine's assertion line "<source> function:<function> line:<line>",
// the member is left null and the binding still counts as done (true), so the
// reader does not look further for the name.
//
// Inside `onAssignCCBMemberVariable(Object* target, const char* memberName,
// Node* node)` (the parameters must carry these names):
//
//   IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleLabel", engine::Label, m_titleLabel);
//   IV_LAYOUT_ASSIGN_MEMBER(this, "m_containerNode", engine::Node, m_containerNode);
//   return false;  // not a member of this class
#include <cstring>
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// The source file as the log names it: from the project folder ("Classes/",
// "engine/", "tests/", "platform/") on, without the extension.
std::string layoutSourceName(const char* file);

// Writes the assertion line for a member that could not be bound.
void reportLayoutMemberMismatch(const char* file, const char* function, int line);

template <class T>
bool assignLayoutMember(Node* node, T*& member, const char* file, const char* function, int line) {
  T* typed = dynamic_cast<T*>(node);
  if (!typed) reportLayoutMemberMismatch(file, function, line);
  member = typed;
  return true;
}

template <class T>
bool assignLayoutMember(Node* node, RefPtr<T>& member, const char* file, const char* function, int line) {
  T* typed = nullptr;
  assignLayoutMember<T>(node, typed, file, function, line);
  member = typed;
  return true;
}

}  // namespace engine

#define IV_LAYOUT_ASSIGN_MEMBER(TARGET, NAME, TYPE, MEMBER)                                        \
  do {                                                                                             \
    if (target == (TARGET) && std::strcmp(memberName, (NAME)) == 0) {                              \
      return ::engine::assignLayoutMember<TYPE>(node, MEMBER, __FILE__, __func__, __LINE__);       \
    }                                                                                              \
  } while (0)
