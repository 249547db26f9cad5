// SPDX-License-Identifier: MIT
#include "scenekit/director/transition.h"

#include "scenekit/base/log.h"
#include "scenekit/director/transition_fade.h"
#include "scenekit/director/transition_flip.h"
#include "scenekit/director/transition_move.h"
#include "scenekit/director/transition_progress.h"
#include "scenekit/director/transition_tiles.h"
#include "scenekit/director/transition_zoom.h"

namespace scenekit {

// Turns a kind number into a ready transition in two steps: the number selects a row of the style
// table, then the row's family selects the class to build, which receives just the row fields it
// needs. Several numbers can share one class: 11 and 12 both reach TransitionMoveIn and differ in
// style->from. A failure in either step is logged and comes back as null.
TransitionScene* Transition::create(int kind, float duration, Scene* scene) {
    const TransitionStyle* style = transitionStyle(kind);
    if (!style) {
        log("transition: no kind %d (kinds are 0..%d)", kind, kTransitionKindCount - 1);
        return nullptr;
    }
    TransitionScene* t = nullptr;
    // There is no default case: a family without a case leaves t null and ends at the log below.
    switch (style->family) {
        using F = TransitionFamily;
        case F::CrossFade:
            t = TransitionCrossFade::create(duration, scene);
            break;
        case F::FadeColor:
            t = TransitionFadeColor::create(duration, scene, style->color);
            break;
        case F::Tiles:
            t = TransitionTiles::create(duration, scene, style->tiles);
            break;
        case F::Flip:
            t = TransitionFlip::create(duration, scene, style->axis, style->zoom);
            break;
        case F::JumpZoom:
            t = TransitionJumpZoom::create(duration, scene);
            break;
        case F::MoveIn:
            t = TransitionMoveIn::create(duration, scene, style->from);
            break;
        case F::PageTurn:
            t = TransitionPageTurn::create(duration, scene);
            break;
        case F::Progress:
            t = TransitionProgress::create(duration, scene, style->wipe);
            break;
        case F::RotateZoom:
            t = TransitionRotateZoom::create(duration, scene);
            break;
        case F::ShrinkGrow:
            t = TransitionShrinkGrow::create(duration, scene);
            break;
        case F::SlideIn:
            t = TransitionSlideIn::create(duration, scene, style->from);
            break;
    }
    // The name can go to %s because the table's names are string literals, which end in a zero; a
    // string_view in general does not promise that.
    if (!t) log("transition: cannot run \"%s\" to this scene", style->name.data());
    return t;
}

}  // namespace scenekit
