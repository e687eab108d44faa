/*
 * Sends named messages through a small tree of objects and checks who answers, in what order and
 * with what argument. Components register operations under string names, and a send looks the name
 * up on the components of the objects it visits. The journal shows the calls that arrived, and a
 * log capture shows those that found no receiver or had an unfit argument.
 */
#include <gtest/gtest.h>

#include "journal.h"
#include "platform/core/log.h"

using namespace sb;
using Lines = std::vector<std::string>;

namespace {

// Answers "Hit" and "Score", noting what it was given.
class Listener : public ComponentOf<Listener> {
public:
    // A message reaches a method only under the name given here, and the method's parameter type
    // decides which arguments it accepts.
    static void RegisterOperations(OperationRegistrar<Listener>& ops) {
        ops.Add("Hit", &Listener::Hit).Add("Score", &Listener::Score).Add("Label", &Listener::Label);
    }
    void Hit() { Note(*this, "Hit"); }
    void Score(int points) { Journal().push_back(Owner().Name() + ":Score " + std::to_string(points)); }
    void Label(std::string text) { Journal().push_back(Owner().Name() + ":Label " + text); }
};

// A type derived from another keeps the base's operations and adds its own.
class LoudListener : public ComponentOf<LoudListener, Listener> {
public:
    // Registers only its own operation; those of Listener come through the base named in
    // ComponentOf.
    static void RegisterOperations(OperationRegistrar<LoudListener>& ops) { ops.Add("Shout", &LoudListener::Shout); }
    void Shout() { Note(*this, "Shout"); }
};

struct MessagesTest : ::testing::Test {
    MessagesTest() {
        Journal().clear();
        Scene& scene = world.CreateScene("test");
        // root > middle > leaf, and a second child of root.
        root = &scene.CreateObject("root");
        middle = &scene.CreateObject("middle", &root->GetTransform());
        leaf = &scene.CreateObject("leaf", &middle->GetTransform());
        side = &scene.CreateObject("side", &root->GetTransform());
    }
    World world;
    // The world owns the objects. These plain pointers stay valid because no test here destroys
    // one.
    SceneObject* root;
    SceneObject* middle;
    SceneObject* leaf;
    SceneObject* side;
};

}  // namespace

TEST_F(MessagesTest, UpReachesTheObjectAndItsAncestorsOnly) {
    root->AddComponent<Listener>();
    leaf->AddComponent<Listener>();
    side->AddComponent<Listener>();
    leaf->SendMessageUp("Hit");
    // The message does not stop at the first receiver: it climbs through middle, which has no
    // listener, on to root.
    EXPECT_EQ(Journal(), (Lines{"leaf:Hit", "root:Hit"}));
}

TEST_F(MessagesTest, DownReachesTheObjectAndEveryDescendantInOrder) {
    middle->AddComponent<Listener>();
    leaf->AddComponent<Listener>();
    side->AddComponent<LoudListener>();
    root->SendMessageDown("Score", 5);
    // Depth first: leaf, a grandchild, comes before side, a direct child. Side answers through the
    // operation it inherits.
    EXPECT_EQ(Journal(), (Lines{"middle:Score 5", "leaf:Score 5", "side:Score 5"}));
    Journal().clear();
    root->SendMessageDown("Shout");
    EXPECT_EQ(Journal(), (Lines{"side:Shout"}));
}

TEST_F(MessagesTest, InactiveObjectsDoNotHear) {
    leaf->AddComponent<Listener>();
    root->AddComponent<Listener>();
    // Leaf's own switch stays on, but it is inactive through its parent and does not hear either.
    middle->SetActive(false);
    root->SendMessageDown("Hit");
    EXPECT_EQ(Journal(), (Lines{"root:Hit"}));
}

TEST_F(MessagesTest, NoReceiverIsReportedButNotAnError) {
    LogCapture log;
    leaf->SendMessageUp("Nobody");
    root->SendMessageDown("Nobody");
    EXPECT_TRUE(Journal().empty());
    // One line per send, not per object visited: the way up passes three objects and still logs
    // once.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Nobody"));
}

TEST_F(MessagesTest, TryingUpSaysWhetherAnyoneAnsweredAndLogsNothing) {
    LogCapture log;
    EXPECT_FALSE(leaf->TrySendMessageUp("Hit"));
    root->AddComponent<Listener>();
    // Side is no ancestor of leaf, so its listener must neither hear the message nor count as an
    // answer.
    side->AddComponent<Listener>();
    EXPECT_TRUE(leaf->TrySendMessageUp("Hit"));
    EXPECT_EQ(Journal(), (Lines{"root:Hit"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessagesTest, ArgumentsAreConvertedOrRefused) {
    leaf->AddComponent<Listener>();
    LogCapture log;
    leaf->SendMessage("Label", std::string("boss"));
    leaf->SendMessage("Score");  // no argument: the operation gets its type's default
    // Text does not convert to an integer, so the method is not called and the refusal goes to the
    // log.
    leaf->SendMessage("Score", std::string("five"));
    EXPECT_EQ(Journal(), (Lines{"leaf:Label boss", "leaf:Score 0"}));
    EXPECT_TRUE(log.Contains("Score takes an integer"));
}
