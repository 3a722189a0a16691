/*
 * Holds the two ad screens as JSON text and turns each into a template the first time it is asked
 * for. The presenter instantiates a template, finds the parts it drives by name and then changes
 * only the instance. The full-screen layout places the countdown pill and close button beside the
 * card, not inside it, so scaling the card leaves them at full size. The countdown text starts
 * empty because the presenter writes it on every refresh. "Play Now" has no Button component and
 * is only a picture; "Ad Close" is the one control.
 */
#include "platform/desktop/AdLayouts.h"

#include <string>

namespace plat {
namespace {

// The objects the presenter looks up carry the names of AdLayouts' constants; the canvases get their
// sorting orders from the presenter, so they are set in one place.
constexpr const char* FullscreenJson = R"({
  "name": "Ad Overlay",
  "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "Ad Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#0B0820E0"}]},
    {"name": "Ad Card", "components": [
      {"type": "RectTransform", "sizeDelta": [620, 900]},
      {"type": "Image", "sprite": "Tavrin/UI/white_rounded", "imageType": "Sliced", "color": "#6A3DE8FF"}],
     "children": [
      {"name": "Art", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 140], "sizeDelta": [560, 470]},
        {"type": "Image", "sprite": "Tavrin/UI/white_rounded", "imageType": "Sliced", "color": "#FFC23DFF",
         "raycastTarget": false}],
       "children": [
        {"name": "Glow", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 10], "sizeDelta": [380, 380]},
          {"type": "Image", "sprite": "Tavrin/UI/white_circle", "color": "#FFE9A6FF", "raycastTarget": false}]},
        {"name": "Gem", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 10], "sizeDelta": [270, 270]},
          {"type": "Image", "sprite": "Tavrin/UI/diamond_2", "preserveAspect": true, "raycastTarget": false}]},
        {"name": "Star Big", "components": [
          {"type": "RectTransform", "anchoredPosition": [-185, 150], "sizeDelta": [120, 120]},
          {"type": "Image", "sprite": "Tavrin/UI/star", "raycastTarget": false}]},
        {"name": "Star Small", "components": [
          {"type": "RectTransform", "anchoredPosition": [190, -150], "sizeDelta": [90, 90]},
          {"type": "Image", "sprite": "Tavrin/UI/star", "raycastTarget": false}]},
        {"name": "Gem Small", "components": [
          {"type": "RectTransform", "anchoredPosition": [185, 150], "sizeDelta": [80, 80]},
          {"type": "Image", "sprite": "Tavrin/UI/diamond_2", "preserveAspect": true, "raycastTarget": false}]}
      ]},
      {"name": "Ad Badge", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [40, -40], "sizeDelta": [86, 50]},
        {"type": "Image", "sprite": "Tavrin/UI/white_rounded", "imageType": "Sliced", "color": "#FFE14DFF",
         "raycastTarget": false}],
       "children": [
        {"name": "Text", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Label", "text": "Ad", "fontSize": 30, "bold": true, "color": "#3A2A00FF",
           "raycastTarget": false}]}
      ]},
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -170], "sizeDelta": [580, 80]},
        {"type": "Label", "text": "Sparkle Saga", "fontSize": 62, "bold": true, "outlineWidth": 3,
         "outlineColor": "#3B1C9AFF", "raycastTarget": false}]},
      {"name": "Tagline", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -238], "sizeDelta": [580, 50]},
        {"type": "Label", "text": "Match the gems, win the day!", "fontSize": 30, "color": "#E9E0FFFF",
         "raycastTarget": false}]},
      {"name": "Play Now", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -346], "sizeDelta": [380, 116]},
        {"type": "Image", "sprite": "Tavrin/UI/button_green", "imageType": "Sliced", "raycastTarget": false}],
       "children": [
        {"name": "Text", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 6],
           "sizeDelta": [0, 0]},
          {"type": "Label", "text": "PLAY NOW", "fontSize": 44, "bold": true, "outlineWidth": 3,
           "outlineColor": "#2F7D12FF", "raycastTarget": false}]}
      ]}
    ]},
    {"name": "Ad Countdown Pill", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [24, -28], "sizeDelta": [330, 64]},
      {"type": "Image", "sprite": "Tavrin/UI/white_rounded", "imageType": "Sliced", "color": "#3B3466FF",
       "raycastTarget": false}],
     "children": [
      {"name": "Ad Countdown", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, 0]},
        {"type": "Label", "text": "", "fontSize": 28, "bold": true, "raycastTarget": false}]}
    ]},
    {"name": "Ad Close", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-20, -16], "sizeDelta": [84, 88]},
      {"type": "Image", "sprite": "Tavrin/UI/icon_close"},
      {"type": "Button"}]}
  ]
})";

// The strip spans the full width and is 104 units high. Title and tagline stretch with it: they
// start 186 from the left and are 370 narrower than the strip, which leaves 184 free on the right
// for the "Play" picture (160 wide, 18 from the edge). On a strip 1080 wide the texts run from 186
// to 896 and "Play" from 902 to 1062, so a wider button needs a larger cut than 370. Title and
// tagline meet 2 units below the middle, one growing up and the other down. Nothing here has a
// Button component.
constexpr const char* BannerJson = R"({
  "name": "Ad Banner",
  "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "Ad Banner Strip", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
       "sizeDelta": [0, 104]},
      {"type": "Image", "sprite": "Tavrin/UI/white", "imageType": "Sliced", "color": "#241C4AFF"}],
     "children": [
      {"name": "Ad Badge", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
         "anchoredPosition": [20, 0], "sizeDelta": [66, 40]},
        {"type": "Image", "sprite": "Tavrin/UI/white_rounded", "imageType": "Sliced", "color": "#FFE14DFF",
         "raycastTarget": false}],
       "children": [
        {"name": "Text", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Label", "text": "Ad", "fontSize": 24, "bold": true, "color": "#3A2A00FF",
           "raycastTarget": false}]}
      ]},
      {"name": "Icon", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [136, 2],
         "sizeDelta": [72, 72]},
        {"type": "Image", "sprite": "Tavrin/UI/diamond_2", "preserveAspect": true, "raycastTarget": false}]},
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0],
         "anchoredPosition": [186, -2], "sizeDelta": [-370, 40]},
        {"type": "Label", "text": "Sparkle Saga", "fontSize": 30, "bold": true, "alignment": "LowerLeft",
         "wrapping": false, "raycastTarget": false}]},
      {"name": "Tagline", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 1],
         "anchoredPosition": [186, -2], "sizeDelta": [-370, 34]},
        {"type": "Label", "text": "Match the gems for free!", "fontSize": 22, "color": "#C9BFF2FF",
         "alignment": "UpperLeft", "wrapping": false, "raycastTarget": false}]},
      {"name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
         "anchoredPosition": [-18, 2], "sizeDelta": [160, 76]},
        {"type": "Image", "sprite": "Tavrin/UI/button_green", "imageType": "Sliced", "raycastTarget": false}],
       "children": [
        {"name": "Text", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 4],
           "sizeDelta": [0, 0]},
          {"type": "Label", "text": "PLAY", "fontSize": 30, "bold": true, "outlineWidth": 2,
           "outlineColor": "#2F7D12FF", "raycastTarget": false}]}
      ]}
    ]}
  ]
})";

}  // namespace

// The root, card, countdown and close button must keep the names given in AdLayouts, and the
// countdown must stay directly under "Ad Countdown Pill", because the presenter looks it up by
// that path. The card's 900 in the JSON is repeated as CardHeight, so change both together. The
// presenter scales the card to (canvas height - 240) / 900, at most 1: a canvas 1140 high shows it
// at full size, one 690 high at half.
std::shared_ptr<eng::Template> AdLayouts::Fullscreen() {
    // Parsed on the first call and kept until the program ends. Whatever that call yields is kept
    // too, even a null template, so later calls don't try again; the presenter checks for null
    // before it instantiates.
    static const std::shared_ptr<eng::Template> layout =
        eng::Template::FromText(FullscreenJson, "AdLayouts/Fullscreen");
    // Callers share this one template, so a change made to it would show in every overlay built
    // afterwards.
    return layout;
}

// The presenter asks for this again whenever its banner object has been destroyed while it should
// show, so repeated calls must stay cheap; the JSON is not parsed a second time.
std::shared_ptr<eng::Template> AdLayouts::Banner() {
    // Separate from the full-screen template, so a run that shows only banners never parses the
    // larger layout.
    static const std::shared_ptr<eng::Template> layout =
        eng::Template::FromText(BannerJson, "AdLayouts/Banner");
    return layout;
}

}  // namespace plat
