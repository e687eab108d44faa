// The relays: the trigger contacts of a child's volume reach the receivers on the child and on
// every ancestor, with the other volume, under each relay's names; the collision relay relays
// trigger contacts too.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/transform.h"
#include "utility/send_event_upward.h"
#include "utility_fixture.h"

using Ozmir::Common::ChildTriggerReceiver;

namespace {

// Writes "<object>: <contact> <other object>" into a shared journal.
struct ContactJournal : sb::ComponentOf<ContactJournal>, ChildTriggerReceiver {
    // Borrowed from the fixture and used without a check, so it has to be set before the first
    // contact arrives.
    std::vector<std::string>* journal = nullptr;
    // The receiver's name comes first, so the journal shows both who heard a contact and in which
    // order.
    void Note(const char* what, sb::Volume& other) {
        journal->push_back(Owner().Name() + ": " + what + " " + other.Owner().Name());
    }
    void OnTriggerEnterFromChild(sb::Volume& other) override { Note("enter", other); }
    void OnTriggerExitFromChild(sb::Volume& other) override { Note("exit", other); }
    void OnTriggerEnter2DFromChild(sb::Volume& other) override { Note("enter2D", other); }
    void OnTriggerExit2DFromChild(sb::Volume& other) override { Note("exit2D", other); }
};

// Far enough along z that the small blade does not touch the sensor at the origin.
constexpr sb::Vec3 kAway{0, 0, -50};

struct RelayTest : UtilityTest {
    std::vector<std::string> journal;

    // root > middle > sensor (a trigger with the relay); a kinematic blade to run through it.
    template <class Relay>
    void Run(bool receivers) {
        sb::SceneObject& root = Make("root");
        // This object never gets a receiver, so a contact reaching the root shows that the relay
        // climbs past an ancestor that does not listen.
        sb::SceneObject& middle = Make("middle", &root.GetTransform());
        sb::SceneObject& sensor = Make("sensor", &middle.GetTransform());
        sensor.AddComponent<sb::BoxVolume>().isTrigger = true;
        sensor.AddComponent<Relay>();
        if (receivers)
            for (sb::SceneObject* o : {&root, &sensor}) o->AddComponent<ContactJournal>().journal = &journal;
        sb::SceneObject& blade = Make("blade");
        // The blade is moved away before it gets its volume, so no contact exists until the test
        // makes one.
        blade.GetTransform().SetPosition(kAway);
        blade.AddComponent<sb::SphereVolume>().radius = 0.2f;
        auto& body = blade.AddComponent<sb::Body>();
        // Kinematic and without gravity, the blade moves only where the positions below put it.
        body.isKinematic = true;
        body.useGravity = false;

        // One fixed step is run at each position, the first to notice the enter and the second the
        // exit; without a step in between, the blade would never be seen inside.
        blade.GetTransform().SetPosition({0, 0, 0});
        world.Tick(world.Time().FixedDeltaTime());
        blade.GetTransform().SetPosition(kAway);
        world.Tick(world.Time().FixedDeltaTime());
    }
};

}  // namespace

TEST_F(RelayTest, EachRelayPassesItsVolumesEnterAndExitUpToEveryAncestorUnderItsNames) {
    struct Case {
        const char* relay;
        // A pointer to one instance of the template per relay type lets a single table drive them
        // all.
        void (RelayTest::*run)(bool);
        std::vector<std::string> expected;
    };
    // The sensor's own receiver hears a contact before the root's. The 2D relay is driven by the
    // same volumes as the others and differs only in the names it calls.
    const Case cases[] = {
        {"trigger 3D",
         &RelayTest::Run<Ozmir::Common::SendTriggerEventUpward3D>,
         {"sensor: enter blade", "root: enter blade", "sensor: exit blade", "root: exit blade"}},
        {"collision 3D",
         &RelayTest::Run<Ozmir::Common::SendCollisionEventUpward3D>,
         {"sensor: enter blade", "root: enter blade", "sensor: exit blade", "root: exit blade"}},
        {"trigger 2D",
         &RelayTest::Run<Ozmir::Common::SendTriggerEventUpward2D>,
         {"sensor: enter2D blade", "root: enter2D blade", "sensor: exit2D blade", "root: exit2D blade"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relay);
        // The cases share the fixture's journal, so entries of the one before must go.
        journal.clear();
        (this->*c.run)(true);
        EXPECT_EQ(journal, c.expected);
        // Root and blade are the two top objects of a run; left in place, the old blade could
        // touch the next case's sensor, and Find could return an old object.
        for (sb::SceneObject* o : {world.Find("root"), world.Find("blade")}) world.Destroy(*o);
        Frames(1);
    }
}

TEST_F(RelayTest, AContactNobodyHearsIsLoggedAsAnUnansweredMessage) {
    // The capture has to exist before the run, since the messages are logged during its ticks.
    sb::LogCapture log;
    Run<Ozmir::Common::SendTriggerEventUpward3D>(false);
    // The log names the object that holds the relay, not the last ancestor tried.
    EXPECT_TRUE(log.Contains("message OnTriggerEnterFromChild from sensor had no receiver"));
    EXPECT_TRUE(log.Contains("message OnTriggerExitFromChild from sensor had no receiver"));
}
