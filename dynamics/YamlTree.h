#pragma once
// A YAML document read into a compact tree of its own, for the train and
// path readers (YamlRead.h): yaml-cpp's parser gives the events, and the tree
// keeps each node in 16 bytes beside its text, so that a file of millions of
// small items costs a small multiple of its size (yaml-cpp's own node graph
// takes over a kilobyte a node).  Aliases share the node of their anchor.
//
// A Node is a handle into its tree, valid while the tree lives; a Node that
// names nothing (a missing key) is undefined.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::dynamics::yaml {

class Tree;

class Node {
public:
    Node() = default;

    bool IsDefined() const { return tree_ != nullptr; }
    bool IsNull() const;
    bool IsScalar() const;
    bool IsSequence() const;
    bool IsMap() const;
    // The scalar's text; empty for any other node.
    std::string Scalar() const;
    // The line of the node in the file (0 for the first); -1 when undefined.
    int Line() const;

    // The items of a sequence, the entries of a mapping; 0 otherwise.
    std::size_t size() const;
    // Item `i` of a sequence (undefined past the end or for another node).
    Node operator[](std::size_t i) const;
    // The value of the first entry of a mapping whose key is the scalar
    // `key`, undefined when there is none (or for another node); its key's
    // node in `keyNode` when given.
    Node Get(std::string_view key, Node* keyNode = nullptr) const;

private:
    friend class Tree;
    Node(const Tree* tree, std::uint32_t index) : tree_(tree), index_(index) {}
    const Tree* tree_ = nullptr;
    std::uint32_t index_ = 0;
};

class Tree {
public:
    // The first document of `text`.  Throws YAML::Exception (a syntax error,
    // with its mark) and std::length_error for a document of more than 2^32
    // nodes or characters.
    static Tree Parse(std::string_view text);

    // The document's root; undefined for an empty text.
    Node Root() const { return root_ == kNone ? Node() : Node(this, root_); }

private:
    friend class Node;
    friend class TreeBuilder;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };
    struct Item {
        Kind Type = Kind::Null;
        std::int32_t Line = 0;
        std::uint32_t First = 0;  // Scalar: offset in text_; collections: first child in children_
        std::uint32_t Count = 0;  // Scalar: length; Sequence: items; Map: 2 x entries (key, value, ...)
    };
    std::vector<Item> items_;
    std::vector<std::uint32_t> children_;
    std::string text_;
    std::uint32_t root_ = kNone;
};

}  // namespace vantrel::dynamics::yaml
