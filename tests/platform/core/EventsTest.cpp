/*
 * Exercises who hears an Invoke on a Notification once a subscriber has been destroyed or
 * unsubscribed, and what happens to a subscription made while delivery is running.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
using EventsTest = EngineFixture;

struct Listener : Component {
    std::vector<int> got;
};

TEST_F(EventsTest, SubscriptionsEndWithTheirSubscriber) {
    auto& s = SceneManager::CreateScene("Test");
    auto* a = s.CreateObject("A")->AddComponent<Listener>();
    auto* b = s.CreateObject("B")->AddComponent<Listener>();
    Notification<int> n;
    std::vector<int> unowned;
    n.Subscribe(a, [a](int v) { a->got.push_back(v); });
    n.Subscribe(b, [b](int v) { b->got.push_back(v); });
    // With no subscriber to tie it to, nothing in this test ends this subscription, so it hears
    // every Invoke up to the check.
    n.Subscribe(nullptr, [&](int v) { unowned.push_back(v); });
    n.Invoke(1);
    Destroy(&b->gameObject());
    Engine::Step(Engine::kHeadlessFrame);
    n.Invoke(2);  // b's lambda would touch freed memory if it still ran
    EXPECT_EQ(a->got, (std::vector<int>{1, 2}));
    EXPECT_EQ(unowned, (std::vector<int>{1, 2}));
    EXPECT_EQ(n.count(), 2u);
    n.Unsubscribe(a);
    n.Invoke(3);
    EXPECT_EQ(a->got.size(), 2u);
}

TEST_F(EventsTest, SubscribingDuringInvokeWaitsForTheNextInvoke) {
    Notification<> n;
    int calls = 0;
    n.Subscribe(nullptr, [&] {
        ++calls;
        // Were the new entry reached in the same pass, calls would be 2 after one Invoke.
        n.Subscribe(nullptr, [&] { ++calls; });
    });
    n.Invoke();
    EXPECT_EQ(calls, 1);
}
}  // namespace
