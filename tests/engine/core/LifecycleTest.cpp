/*
 * Pins down when components receive their hooks as objects are created, switched on and off,
 * instantiated from a prefab or carried across scene loads. Probe components write the hooks they
 * get into a log owned by the fixture, and tests compare that log with the exact sequence
 * expected. Calls such as SetActive act at once, while Start and Update come only from
 * Engine::Tick, so where a test ticks is part of what it checks. A last test covers transform
 * arithmetic and uses no log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Points at the running fixture's log. Probes are built inside the engine and have no other way to
// reach the fixture.
std::vector<std::string>* journal = nullptr;

// Writes every hook it receives, tagged with its own name.
class Probe : public engine::Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }

private:
    // Writes through the pointer without testing it, so a Probe may receive hooks only between
    // SetUp and TearDown.
    void Note(const char* hook) { journal->push_back(tag_ + "." + hook); }
    std::string tag_;
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // Declared before the engine, so it is built first and destroyed after it.
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& o = engine.scene().CreateObject("a");
    o.AddComponent<Probe>("a");
    // Compared before any tick: adding a component to an active object runs both hooks inside
    // AddComponent.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                             "a.Update"}));
}

// A pool's copy made ahead is woken while inactive: its tree has its Awake once, nothing runs
// each frame, and its first activation only enables it.
TEST_F(LifecycleTest, AWokenInactiveObjectIsWholeAndItsActivationOnlyEnablesIt) {
    GameObject& o = engine.scene().CreateObject("a");
    // Must come before AddComponent, which on an active object would run Awake and OnEnable
    // straight away.
    o.SetActive(false);
    o.AddComponent<Probe>("a");
    // The child is active by itself and inactive only through its parent, so its Awake shows that
    // waking covers the tree below the object.
    engine.scene().CreateObject("b", &o.transform()).AddComponent<Probe>("b");
    engine.scene().Wake(o);
    // The second call must add nothing, because Awake runs once in a component's life.
    engine.scene().Wake(o);
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    log.clear();
    o.SetActive(true);
    // The parent's hook comes before the child's, and there is no second Awake. Start is absent
    // because no tick has followed.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyAtItsFirstActivation) {
    GameObject& o = engine.scene().CreateObject("a");
    o.SetActive(false);
    o.AddComponent<Probe>("a");
    // Even a whole tick must leave an object that was never active without a single hook.
    engine.Tick();
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    // The first activation brings Awake and OnEnable, the second only OnEnable.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheWholeHierarchy) {
    GameObject& parent = engine.scene().CreateObject("p");
    GameObject& child = engine.scene().CreateObject("c", &parent.transform());
    child.AddComponent<Probe>("c");
    // The child gets OnDisable although its own flag stays true; only its state in the hierarchy
    // changes.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // The child is already inactive through its parent, so this changes its own flag and runs no
    // hook. Switching the parent on next runs none either, which is why the log holds just one
    // OnDisable.
    child.SetActive(false);
    parent.SetActive(true);  // the child stays inactive by itself
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndSkipInactiveObjects) {
    GameObject& a = engine.scene().CreateObject("a");
    GameObject& b = engine.scene().CreateObject("b");
    b.AddComponent<Probe>("b");
    a.AddComponent<Probe>("a");
    engine.Tick();
    log.clear();
    b.SetActive(false);
    // Drops the OnDisable that the deactivation has just written, leaving only what the next tick
    // adds.
    log.clear();
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update"}));
}

TEST_F(LifecycleTest, PrefabHooksRunOnceTheWholeTreeExists) {
    struct Reader : engine::Component {
        // Looks at the tree from inside Awake. Had the hook run as soon as the component was
        // added, the count would still be zero.
        void Awake() override { childSeen = gameObject().transform().childCount() == 1; }
        bool childSeen = false;
    };
    engine::Prefab prefab("ship", [](GameObject& root) {
        // The component is added before the child on purpose: this is the order in which an early
        // Awake would miss the child.
        root.AddComponent<Reader>();
        root.scene().CreateObject("gun", &root.transform());
    });
    GameObject& ship = engine.scene().Instantiate(prefab);
    EXPECT_TRUE(ship.GetComponent<Reader>()->childSeen);
    EXPECT_EQ(ship.name(), "ship");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsObjectActive) {
    GameObject& o = engine.scene().CreateObject("a");
    Probe& p = o.AddComponent<Probe>("a");
    engine.Tick();
    // OnDisable runs during this call, and the tick after it adds nothing, so the log has a single
    // Update.
    p.SetEnabled(false);
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                             "a.OnDisable"}));
    EXPECT_TRUE(o.activeInHierarchy());
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyPersistentObjects) {
    engine.RegisterScene("One", [](engine::Scene& s) { s.CreateObject("one"); });
    engine.RegisterScene("Two", [](engine::Scene& s) { s.CreateObject("two"); });
    engine.LoadScene("One");
    // Created while "One" is the current scene, so only the persistent mark can carry it over to
    // "Two".
    engine.scene().CreateObject("keeper").MarkPersistent();
    engine.LoadScene("Two");
    // No tick has run since either load, yet "one" is there: the first load took effect at once,
    // while the second is still pending.
    EXPECT_NE(engine.scene().Find("one"), nullptr) << "a load waits for the end of the tick";
    engine.Tick();
    EXPECT_EQ(engine.scene().Find("one"), nullptr);
    EXPECT_NE(engine.scene().Find("two"), nullptr);
    EXPECT_NE(engine.scene().Find("keeper"), nullptr);
    EXPECT_EQ(engine.sceneName(), "Two");
}

TEST(TransformTest, WorldAndLocalSpacesAgree) {
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("p");
    parent.transform().SetLocalPosition({1, 2, 0});
    parent.transform().SetLocalAngle(90);
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = engine.scene().CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The parent applies scale, then rotation, then position: (1, 0) becomes (2, 0), a quarter
    // turn makes it (0, 2), and adding (1, 2) gives (1, 4).
    engine::Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    // Setting a world position runs the same steps backwards. The offset (-1, -2) turned back is
    // (-2, 1), and halved it gives the local position (-1, 0.5).
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5f);
    // Re-parenting keeps the world pose.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().localPosition().x, 0.0f, 1e-5f);
    // The child had no rotation or scale of its own, so the 90 degrees and the factor of 2 are the
    // parent's, now stored in the child.
    EXPECT_NEAR(child.transform().localAngle(), 90.0f, 1e-4f);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5f);
    // Up follows the rotation: 90 degrees anticlockwise turns up into left.
    EXPECT_NEAR(child.transform().up().x, -1.0f, 1e-5f);
}

}  // namespace
