/*
 * Turns a boss kind into a prefab in two stages. Load first reads the kind's file, so a bad one
 * throws here and not in play; then it stores a builder that assembles a body with its boss
 * component, hit flash, charge effects, warning lines and wreck. The builder works from the values
 * it captured, since the file reader is gone once Load returns.
 */
#include "bosses/BossRegistry.h"

#include "bosses/Boss.h"
#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/Boss4.h"
#include "bosses/Boss5.h"
#include "bosses/Boss6.h"
#include "bosses/Boss7.h"
#include "bosses/BossFile.h"
#include "bosses/BossWreck.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/resource/DataError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"


const std::vector<BossKindPrepare>& BossRegistry::Kinds() {
    static const std::vector<BossKindPrepare> kinds = {
        &Boss1::Prepare,
        &Boss2::Prepare,
        &Boss3::Prepare,
        &Boss4::Prepare,
        &Boss5::Prepare,
        &Boss6::Prepare,
        &Boss7::Prepare,
    };
    return kinds;
}

BossRegistry::Loaded BossRegistry::Load(const engine::Resources& resources,
                                        engine::SkeletonLibrary& skeletons, TypeBoss kind) {
    const size_t k = static_cast<size_t>(ToInt(kind));
    BossFile file(resources, skeletons, kind);
    // An index past the table is refused: boss7 is 6 and passes with seven entries, 7 would throw.
    // A negative value turns huge as size_t and is refused too.
    if (k >= Kinds().size())
        throw engine::DataError(file.file(), "", std::string(ToString(kind)) + " has no class yet");
    // The kind reads its settings before Finish hands over the body and before the minion lists
    // are taken from the file.
    BossKindSetup setup = Kinds()[k](file);
    std::shared_ptr<const BossBody> body = file.Finish();
    Loaded loaded;
    loaded.minions = file.levelHealthMinions();
    loaded.launches = file.launches();
    // body is a shared pointer, so copies of this builder keep one body description alive between
    // them.
    loaded.prefab = engine::Prefab(std::string(ToString(kind)), [kind, body, setup](engine::GameObject& root) {
        BossParts parts(root, *body);
        Boss& boss = setup(parts);
        boss._settings.skeAni = &parts.skeleton();
        boss._settings.Type = kind;
        boss.trnCenter = &parts.center();
        boss.healthBarColors = body->healthBar;
        boss.flashColor = body->flashColor;
        boss.flashSeconds = body->flashSeconds;
        // The flash: the same body again, added on top and clear until a shot gets through.
        auto& flash = root.AddComponent<engine::SkeletonRenderer>();
        flash.SetSortingOrder(body->sortingOrder);
        flash.SetBlendMode(engine::BlendMode::Additive);
        flash.SetColor(body->flashColor.WithAlpha(0.0f));
        boss.flashRenderer = &flash;
        for (const auto& [animation, effects] : body->charges) {
            std::vector<engine::GameObject*> shown;
            for (const std::string& effect : effects) shown.push_back(&parts.Effect(effect));
            boss.charges.emplace_back(animation, std::move(shown));
        }
        for (const auto& [animation, lines] : parts.tells()) {
            // Line i is paired with definition i, so both lists must keep the same order; at()
            // throws for an animation that has no definitions.
            const std::vector<BossTellDef>& defs = body->tells.at(animation);
            std::vector<Boss::TellLine> shown;
            for (size_t i = 0; i < lines.size(); ++i)
                shown.push_back({lines[i], {defs[i].from.x, defs[i].from.y, 0.0f}, {defs[i].to.x, defs[i].to.y, 0.0f},
                                 defs[i].width, defs[i].seconds});
            boss.tells.emplace_back(animation, std::move(shown));
        }

        // Made in the scene beside the root, not under it, so hiding the boss leaves the wreck
        // free to show.
        engine::GameObject& wreck = root.scene().CreateObject(root.name() + " wreck");
        wreck.SetActive(false);
        wreck.AddComponent<engine::SkeletonAnimation>(body->skeleton).SetSortingOrder(body->sortingOrder);
        wreck.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(body->sortingOrder);
        // Must stay the second skeleton renderer on the wreck: BossWreck::Build takes index 1 as
        // the glow.
        auto& burn = wreck.AddComponent<engine::SkeletonRenderer>();
        burn.SetSortingOrder(body->sortingOrder);
        burn.SetBlendMode(engine::BlendMode::Additive);
        boss.wreck = &wreck.AddComponent<BossWreck>(body->wreck);
        boss.wreck->Build();
        // Made by its first boss wave, which starts it at once.
        root.SetActive(false);
    });
    return loaded;
}
