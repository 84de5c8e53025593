#pragma once
// Implemented by a class whose layout members are bound by name: the reader
// offers each node that carries a member name to its binding target (the
// document's root node or the reader's owner). The hook compares the name
// with its own members, keeps the node and answers true; for a name that is
// not its own it answers false ("bound nothing"). The target is passed so a
// class that serves as several targets can tell them apart.
// engine/layout/LayoutMemberBinding.h has the glue for the compare and cast.

namespace engine {

class Node;
class Object;

class LayoutMemberAssigner {
 public:
  virtual ~LayoutMemberAssigner() = default;
  virtual bool onAssignCCBMemberVariable(Object* target, const char* memberName, Node* node) = 0;
};

}  // namespace engine
