// The compact YAML tree the train and path readers read: kinds, texts,
// lines, keys, aliases sharing their anchor's node, the first document only.

#include <gtest/gtest.h>

#include <string>

#include <yaml-cpp/exceptions.h>

#include "dynamics/YamlTree.h"

namespace vantrel::dynamics::yaml {
namespace {

TEST(YamlTree, NodesHaveTheirKindTextAndLine) {
    const Tree tree = Tree::Parse(
        "a: 1\n"
        "b: [x, 'y z', {c: 2}]\n"
        "d:\n"
        "e: &anchor\n"
        "  - 5\n"
        "  - \"six\"\n"
        "f: *anchor\n"
        "---\n"
        "second: document\n");
    const Node root = tree.Root();
    ASSERT_TRUE(root.IsMap());
    EXPECT_EQ(root.size(), 5u);
    EXPECT_EQ(root.Get("a").Scalar(), "1");
    EXPECT_EQ(root.Get("a").Line(), 0);
    const Node b = root.Get("b");
    ASSERT_TRUE(b.IsSequence());
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[1].Scalar(), "y z");
    EXPECT_TRUE(b[2].IsMap());
    EXPECT_EQ(b[2].Get("c").Scalar(), "2");
    EXPECT_EQ(b[2].Line(), 1);
    EXPECT_FALSE(b[3].IsDefined());  // past the end
    Node key;
    EXPECT_TRUE(root.Get("d", &key).IsNull());
    EXPECT_EQ(key.Line(), 2);
    EXPECT_EQ(key.Scalar(), "d");
    // The alias is its anchor's list.
    const Node f = root.Get("f");
    ASSERT_TRUE(f.IsSequence());
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].Scalar(), "six");
    EXPECT_EQ(f[0].Line(), 4);
    // Only the first document; a missing key and the kinds of a scalar.
    EXPECT_FALSE(root.Get("second").IsDefined());
    EXPECT_FALSE(root.Get("zzz").IsDefined());
    EXPECT_EQ(root.Get("zzz").Line(), -1);
    EXPECT_FALSE(root.Get("a").IsMap());
    EXPECT_FALSE(root.Get("a").Get("a").IsDefined());
    EXPECT_EQ(root.Get("a").size(), 0u);
    EXPECT_EQ(root.Get("b").Scalar(), "");
}

TEST(YamlTree, AnEmptyTextHasNoRootAndASyntaxErrorItsMark) {
    EXPECT_FALSE(Tree::Parse("").Root().IsDefined());
    try {
        Tree::Parse("a: 1\nb: [1, 2\n");
        ADD_FAILURE() << "parsed";
    } catch (const YAML::ParserException& e) {
        EXPECT_GE(e.mark.line, 1);
    }
    EXPECT_THROW(Tree::Parse("a: *nothing\n"), YAML::ParserException);
}

}  // namespace
}  // namespace vantrel::dynamics::yaml
