#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>

#include "qel/parse/Node.h"

namespace parse {

// The children of a parse node, in text order: reads like a vector of node
// addresses that cannot grow (never null). A view into the tree's memory,
// valid as long as the tree lives.
class NodeList {
 public:
  // Steps through the children, which lie side by side, giving their
  // addresses.
  class Iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;  // gives values
    using value_type = const Node*;
    using difference_type = std::ptrdiff_t;
    using reference = const Node*;

    Iterator() = default;
    explicit Iterator(const Node* at) : at_(at) {}
    const Node* operator*() const { return at_; }
    const Node* operator[](difference_type i) const { return at_ + i; }
    Iterator& operator++() { return ++at_, *this; }
    Iterator operator++(int) { return Iterator(at_++); }
    Iterator& operator--() { return --at_, *this; }
    Iterator operator--(int) { return Iterator(at_--); }
    Iterator& operator+=(difference_type n) { return at_ += n, *this; }
    Iterator& operator-=(difference_type n) { return at_ -= n, *this; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(Iterator a, Iterator b) { return a.at_ - b.at_; }
    friend bool operator==(Iterator a, Iterator b) { return a.at_ == b.at_; }
    friend auto operator<=>(Iterator a, Iterator b) { return a.at_ <=> b.at_; }

   private:
    const Node* at_ = nullptr;
  };

  NodeList() = default;
  NodeList(const Node* first, std::size_t count) : first_(first), count_(count) {}

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Node* operator[](std::size_t i) const { return first_ + i; }
  const Node* front() const { return first_; }
  const Node* back() const { return first_ + count_ - 1; }
  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(first_ + count_); }

 private:
  const Node* first_ = nullptr;
  std::size_t count_ = 0;
};

inline NodeList Node::children() const {
  return hasChildren() ? NodeList(value_.children, count()) : NodeList();
}

}  // namespace parse

// Iterators into a list stay valid when the list object goes. (The reference
// leaves this out: Doxygen cannot place a specialisation of a std template.)
/** \cond */
template <>
inline constexpr bool std::ranges::enable_borrowed_range<parse::NodeList> = true;
/** \endcond */
