/*
 * Flattens the events of yaml-cpp's parser into arrays linked by index and answers lookups on
 * them. Tree::Parse runs the parser with a TreeBuilder, which appends an item for each scalar,
 * null or collection and links a collection to its children when it closes. Node methods follow
 * those indexes from an item to its run in the child list, or to its slice of the shared text.
 */
#include "dynamics/YamlTree.h"

#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <yaml-cpp/anchor.h>
#include <yaml-cpp/emitterstyle.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

namespace vantrel::dynamics::yaml {

// `tree_` is tested first in these methods: an undefined node has no item to look at and answers
// false.
bool Node::IsNull() const { return tree_ && tree_->items_[index_].Type == Tree::Kind::Null; }
bool Node::IsScalar() const { return tree_ && tree_->items_[index_].Type == Tree::Kind::Scalar; }
bool Node::IsSequence() const { return tree_ && tree_->items_[index_].Type == Tree::Kind::Sequence; }
bool Node::IsMap() const { return tree_ && tree_->items_[index_].Type == Tree::Kind::Map; }

std::string Node::Scalar() const {
    if (!IsScalar()) return {};
    const Tree::Item& item = tree_->items_[index_];
    return tree_->text_.substr(item.First, item.Count);
}

int Node::Line() const { return tree_ ? tree_->items_[index_].Line : -1; }

std::size_t Node::size() const {
    if (IsSequence()) return tree_->items_[index_].Count;
    // Keys and values are counted separately, so a Count of 6 means 3 entries.
    if (IsMap()) return tree_->items_[index_].Count / 2;
    return 0;
}

Node Node::operator[](std::size_t i) const {
    if (!IsSequence() || i >= size()) return {};
    return Node(tree_, tree_->children_[tree_->items_[index_].First + i]);
}

// Walks the pairs in file order, so the first of duplicate keys wins; keys that are lists,
// mappings or null never match. `keyNode` stays as it was when nothing is found.
Node Node::Get(std::string_view key, Node* keyNode) const {
    if (!IsMap()) return {};
    const Tree::Item& map = tree_->items_[index_];
    for (std::uint32_t k = 0; k < map.Count; k += 2) {
        const Node candidate(tree_, tree_->children_[map.First + k]);
        if (candidate.IsScalar()) {
            const Tree::Item& item = tree_->items_[candidate.index_];
            if (std::string_view(tree_->text_).substr(item.First, item.Count) == key) {
                if (keyNode) *keyNode = candidate;
                return Node(tree_, tree_->children_[map.First + k + 1]);
            }
        }
    }
    return {};
}

// Builds the tree from the parser's events.  The children of the open
// collections wait in `pending_`, each collection's from its start; when it
// ends they move to the tree's child list in one piece.
class TreeBuilder : public YAML::EventHandler {
public:
    explicit TreeBuilder(Tree& tree) : tree_(tree) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Add(NewItem(Tree::Kind::Null, mark), anchor);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        const auto it = anchors_.find(anchor);
        if (it == anchors_.end()) throw YAML::ParserException(mark, "an alias to an unknown anchor");
        // The alias becomes another reference to the anchor's item, so its Line is the anchor's,
        // not its own.
        Add(it->second, YAML::NullAnchor);
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override {
        const std::uint32_t index = NewItem(Tree::Kind::Scalar, mark);
        // Taken after NewItem, whose push_back can move the items and would leave an earlier
        // reference dangling.
        Tree::Item& item = tree_.items_[index];
        item.First = Checked(tree_.text_.size());
        item.Count = Checked(value.size());
        Checked(tree_.text_.size() + value.size());
        tree_.text_ += value;
        Add(index, anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(Tree::Kind::Sequence, mark, anchor);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(Tree::Kind::Map, mark, anchor);
    }
    void OnMapEnd() override { Close(); }

private:
    static std::uint32_t Checked(std::size_t n) {
        // kNone itself is refused because it stands for "no root" and must not become an index.
        if (n >= Tree::kNone) throw std::length_error("The YAML document is too large");
        return static_cast<std::uint32_t>(n);
    }
    std::uint32_t NewItem(Tree::Kind kind, const YAML::Mark& mark) {
        const std::uint32_t index = Checked(tree_.items_.size());
        Tree::Item item;
        item.Type = kind;
        item.Line = mark.line;
        tree_.items_.push_back(item);
        return index;
    }
    // A finished node: the root, or the next child of the open collection.
    void Add(std::uint32_t index, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) anchors_[anchor] = index;
        if (open_.empty()) {
            if (tree_.root_ == Tree::kNone) tree_.root_ = index;
            return;
        }
        pending_.push_back(index);
    }
    void Open(Tree::Kind kind, const YAML::Mark& mark, YAML::anchor_t anchor) {
        const std::uint32_t index = NewItem(kind, mark);
        // Known to its aliases from its start, as yaml-cpp's own nodes are.
        if (anchor != YAML::NullAnchor) anchors_[anchor] = index;
        open_.push_back({index, pending_.size()});
    }
    // Inner collections close first, so the tail of `pending_` from FirstPending holds just this
    // one's children. For {a: [x, y]} the items are map 0, a 1, list 2, x 3, y 4. The list closes
    // with 1, 3, 4 pending and moves 3, 4 out (First 0, Count 2); the map then moves 1, 2 (First
    // 2, Count 2).
    void Close() {
        const OpenCollection c = open_.back();
        open_.pop_back();
        Tree::Item& item = tree_.items_[c.Index];
        item.First = Checked(tree_.children_.size());
        item.Count = Checked(pending_.size() - c.FirstPending);
        tree_.children_.insert(tree_.children_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(c.FirstPending),
                               pending_.end());
        // Get adds First and k in 32 bits; keeping the whole list below kNone stops that sum from
        // wrapping.
        Checked(tree_.children_.size());
        // The children go before the collection is added, because Add appends it to this same list
        // as a child of its parent.
        pending_.resize(c.FirstPending);
        Add(c.Index, YAML::NullAnchor);
    }

    struct OpenCollection {
        std::uint32_t Index;
        std::size_t FirstPending;
    };
    Tree& tree_;
    std::vector<OpenCollection> open_;
    std::vector<std::uint32_t> pending_;
    std::unordered_map<YAML::anchor_t, std::uint32_t> anchors_;
};

Tree Tree::Parse(std::string_view text) {
    Tree tree;
    std::istringstream in{std::string(text)};
    YAML::Parser parser(in);
    TreeBuilder builder(tree);
    // An empty text brings no nodes, so `root_` stays kNone and Root() is undefined. Documents
    // after the first are not read.
    parser.HandleNextDocument(builder);
    tree.items_.shrink_to_fit();
    tree.children_.shrink_to_fit();
    tree.text_.shrink_to_fit();
    return tree;
}

}  // namespace vantrel::dynamics::yaml
