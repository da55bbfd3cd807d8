#pragma once

#include "bosses/BossWarning.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace testsupport {

// A warning banner with the parts its timeline moves (two stripes, the sign, the group's
// opacity), inactive until shown, without the pictures the play screen gives it. The stripes
// show the texture rectangle given.
inline BossWarning& MakeBossWarning(engine::Scene& scene, engine::Rect stripes = {0, 0, 1, 1}) {
    engine::GameObject& o = scene.CreateObject("warning");
    o.SetActive(false);
    auto& w = o.AddComponent<BossWarning>();
    auto image = [&](const char* name) {
        return &scene.CreateObject(name, &o.transform()).AddComponent<engine::Image>();
    };
    w.imgWarning1 = image("stripe1");
    w.imgWarning2 = image("stripe2");
    w.imgWarning1->SetUvRect(stripes);
    w.imgWarning2->SetUvRect(stripes);
    w.imgWarning = image("sign");
    w.canvasGroup = &o.AddComponent<engine::CanvasGroup>();
    return w;
}

}  // namespace testsupport
