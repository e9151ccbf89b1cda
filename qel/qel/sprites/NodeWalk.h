#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "qel/sprites/DeferredDeletion.h"
#include "qel/sprites/Node.h"

namespace qel {

// How Node's operations go down a tree without recursing in its depth. A walk
// keeps one level per node on its own stack. It visits a node's children by
// calling their own (virtual) operation; when that call ends in Node's version
// of the same operation (plain nodes, and overrides that pass the event on as
// their last step), Node's version hands the node's children to the walk
// (continueInto) and returns at once, and the walk goes on with them right
// after the call. The order and the results are those of a recursive walk.
//
// Each level walks the children as they were when the walk reached that node,
// skipping those that left the node meanwhile; nodes added anywhere since the
// walk began are seen by the next walk. A level whose node was deleted
// meanwhile (its destruction deferred, see DeferredDeletion) ends there, and
// so do the levels below it. A node is pinned while it has a level on a
// walk's stack, and the walk holds back destructions until it returns.
class NodeWalk {
 public:
  using Operation = Node::WalkOperation;
  enum class Order { FirstToLast, LastToFirst };

  // True when node's operation was called as the visit of a walk of the same
  // operation: the walk has taken node's children as its next level and the
  // caller returns without walking them itself.
  static bool continueInto(Node& node, Operation operation);

  // Walks root's children and theirs. enter(parent, child) says whether the
  // child is visited (and composes it); visit(child) calls the child's
  // operation and gives its result. The first result that converts to true
  // ends the walk: accepted(node) is then called for every node on the way
  // back up, root last, and the result is returned.
  template <class Result, class Enter, class Visit, class Accepted>
  static Result run(Node& root, Operation operation, Order order, Enter enter, Visit visit,
                    Accepted accepted);

 private:
  struct Level {
    Node* node;
    std::vector<Node*> children;  // as they were when the walk got here
    std::size_t next = 0;
    unsigned version;
    // node's children now, made when they first changed and rebuilt when
    // they changed again (currentVersion).
    std::unique_ptr<std::unordered_set<Node*>> current{};
    unsigned currentVersion;
  };
  struct Walk {
    std::vector<Level> levels;
    // Node's insertion count when the walk began: later children wait.
    std::uint64_t startedAt;
    // DeferredDeletion's count when the levels were last checked.
    std::uint64_t deferralsSeen;
  };
  struct ChildCall {
    Walk* walk;
    Node* node;
    Operation operation;
    bool continued;
  };
  // Lets go of what a walk holds on every way out, also when a visit throws
  // (a program's draw or handler may): no node stays pinned, and the visit
  // under way is the one from before the walk again.
  struct Unwinding {
    std::vector<Level>& levels;
    ChildCall* outerVisit;
    ~Unwinding();
  };

  static void push(std::vector<Level>& levels, Node& node);
  static Node* pop(std::vector<Level>& levels);
  // The next child of the top level that is still one of its node's children
  // and was there when the walk began, or null when the level is done.
  static Node* nextChild(Walk& walk, Order order);
  // Ends the levels of deleted nodes and those below them.
  static void endDeletedLevels(Walk& walk);

  // The visit under way, or null.
  static ChildCall* visiting;
};

template <class Result, class Enter, class Visit, class Accepted>
Result NodeWalk::run(Node& root, Operation operation, Order order, Enter enter,
                     Visit visitChild, Accepted accepted) {
  // First, so that it ends after the levels have let go of their nodes.
  DeferredDeletion holdBack;
  Walk walk{{}, Node::insertions_, DeferredDeletion::deferrals()};
  std::vector<Level>& levels = walk.levels;
  const Unwinding unwinding{levels, visiting};
  push(levels, root);
  Result result{};
  while (!levels.empty()) {
    Node* child = result ? nullptr : nextChild(walk, order);
    if (!child) {
      Node* node = pop(levels);
      if (result) accepted(*node);
      continue;
    }
    if (!enter(*levels.back().node, *child)) continue;
    ChildCall visit{&walk, child, operation, false};
    ChildCall* outer = std::exchange(visiting, &visit);
    Result answer = visitChild(*child);
    visiting = outer;
    // A continued child answers when its own level is done.
    if (!visit.continued) result = answer;
  }
  return result;
}

}  // namespace qel
