/*
 * Gives a UI test a fresh scene and short calls that build canvases, rectangles and pictures in
 * it, then compares a resulting rectangle field by field within 0.01. A canvas comes first,
 * because a rectangle is created under its parent's transform.
 */
#pragma once
// Builds small UI trees in code for the Ui tests.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

class UiTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
    }
    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject* o = scene->CreateObject(name);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A rectangle under `parent` (a canvas or another rectangle).
    SceneObject* Rect(Component* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                      glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
        // The parent is dereferenced without a check, so it must not be null. To nest rectangles,
        // pass a component of the returned object, such as its RectTransform, because the
        // parameter takes a component and not the object.
        SceneObject* o = scene->CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        return o;
    }
    SceneObject* Picture(Component* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        SceneObject* o = Rect(parent, name, pos, size);
        o->AddComponent<Image>();
        return o;
    }
    static void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 0.01f);
        EXPECT_NEAR(r.y, y, 0.01f);
        EXPECT_NEAR(r.width, w, 0.01f);
        EXPECT_NEAR(r.height, h, 0.01f);
    }
    Scene* scene = nullptr;
};
