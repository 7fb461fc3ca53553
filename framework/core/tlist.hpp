#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <vector>

// A list of shared references that survives changes while it is walked: an element removed during a
// walk is only marked and is purged when the last walk ends; elements inserted ahead of the cursor
// are visited in the same walk; Clear during a walk ends that walk.
template <typename T>
class TList {
 public:
  using Ref = std::shared_ptr<T>;

  bool IsEmpty() const { return live_ == 0; }
  int Count() const { return live_; }

  void AddLast(const Ref& v) { Insert(nodes_.end(), v); }

  // Inserts just before the last element, or appends to an empty list.
  void InsertBeforeLast(const Ref& v) {
    auto last = LastLive();
    Insert(last == nodes_.end() ? nodes_.end() : last, v);
  }

  // Inserts before the first occurrence of `before`; appends when it is absent.
  void InsertBefore(const Ref& v, const T* before) { Insert(Find(before), v); }

  // Removes the first occurrence; nothing when absent.
  bool Remove(const T* v) {
    auto it = Find(v);
    if (it == nodes_.end()) return false;
    Kill(it);
    return true;
  }

  // Removes, in one walk, every live element for which pred(ref) is true.
  template <typename F>
  void RemoveIf(F&& pred) {
    for (auto it = nodes_.begin(); it != nodes_.end();) {
      const auto next = std::next(it);
      if (!it->dead && pred(it->value)) Kill(it);
      it = next;
    }
  }

  // Inserts the elements, in their order, just after the first occurrence of `after`; nothing when it
  // is absent.
  bool InsertAfter(const T* after, const std::vector<Ref>& run) {
    auto at = Find(after);
    if (at == nodes_.end()) return false;
    ++at;
    for (const Ref& v : run) Insert(at, v);
    return true;
  }

  bool Contains(const T* v) const {
    for (const auto& n : nodes_)
      if (!n.dead && n.value.get() == v) return true;
    return false;
  }

  // Position of the first occurrence among the live elements, -1 when absent.
  int IndexOf(const T* v) const {
    int i = 0;
    for (const auto& n : nodes_) {
      if (n.dead) continue;
      if (n.value.get() == v) return i;
      ++i;
    }
    return -1;
  }

  Ref First() const {
    for (const auto& n : nodes_)
      if (!n.dead) return n.value;
    return nullptr;
  }

  Ref Last() const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
      if (!it->dead) return it->value;
    return nullptr;
  }

  Ref ValueAtIndex(int index) const {
    int i = 0;
    for (const auto& n : nodes_) {
      if (n.dead) continue;
      if (i++ == index) return n.value;
    }
    return nullptr;
  }

  void Clear() {
    ++clears_;
    if (walking_ == 0) {
      nodes_.clear();
    } else {
      for (auto& n : nodes_) n.dead = true;
    }
    live_ = 0;
  }

  std::vector<Ref> Snapshot() const {
    std::vector<Ref> out;
    out.reserve(static_cast<std::size_t>(live_));
    for (const auto& n : nodes_)
      if (!n.dead) out.push_back(n.value);
    return out;
  }

  // Calls f(ref) for each live element in order. The element is kept alive during its call.
  template <typename F>
  void ForEach(F&& f) {
    ++walking_;
    const unsigned started = clears_;
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (it->dead) continue;
      const Ref keep = it->value;
      f(keep);
      if (clears_ != started) break;
    }
    if (--walking_ == 0) Purge();
  }

 private:
  struct Node {
    Ref value;
    bool dead = false;
  };
  using Iter = typename std::list<Node>::iterator;

  void Insert(Iter at, const Ref& v) {
    nodes_.insert(at, Node{v, false});
    ++live_;
  }

  Iter Find(const T* v) {
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it)
      if (!it->dead && it->value.get() == v) return it;
    return nodes_.end();
  }

  Iter LastLive() {
    for (auto it = nodes_.end(); it != nodes_.begin();) {
      --it;
      if (!it->dead) return it;
    }
    return nodes_.end();
  }

  void Kill(Iter it) {
    --live_;
    if (walking_ == 0) {
      nodes_.erase(it);
    } else {
      it->dead = true;
    }
  }

  void Purge() {
    for (auto it = nodes_.begin(); it != nodes_.end();) it = it->dead ? nodes_.erase(it) : std::next(it);
  }

  std::list<Node> nodes_;
  int live_ = 0;
  int walking_ = 0;
  unsigned clears_ = 0;
};
