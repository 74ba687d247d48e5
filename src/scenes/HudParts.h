// The pieces of the game screen the builders hand to each other before the components that
// drive them are wired.
#pragma once

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace ZarvoGames {
class NotificationPanelHandler;
}
namespace ZarvoGames::Economy {
class FloorMarketHandler;
}

namespace pressmora {

struct HudParts {
  engine::Camera* gameCamera = nullptr;
  engine::RectTransform* hud = nullptr;  // the full-screen layer of the screen's widgets
  engine::RectTransform* topMenu = nullptr;  // the top bar: level bar, money, settings

  engine::RectTransform* levelBar = nullptr;
  engine::Image* levelFill = nullptr;
  engine::Label* levelText = nullptr;
  engine::Label* currentLevelText = nullptr;
  engine::Label* nextLevelText = nullptr;
  engine::Button* levelUpButton = nullptr;

  engine::RectTransform* currencyIcon = nullptr;
  engine::Label* moneyText = nullptr;
  engine::Button* settingsButton = nullptr;

  engine::RectTransform* marketPanel = nullptr;
  ZarvoGames::Economy::FloorMarketHandler* floorMarket = nullptr;  // on the panel, for the floors
  engine::RectTransform* productsTab = nullptr;
  engine::RectTransform* operatorsTab = nullptr;
  engine::RectTransform* productsContent = nullptr;   // shown while the products tab is selected
  engine::RectTransform* operatorsContent = nullptr;
  engine::RectTransform* rowContent = nullptr;        // the scrolling parent of the product rows
  engine::RectTransform* machineRowContent = nullptr; // the scrolling parent of the machine rows
  engine::GameObject* productsBadge = nullptr;
  engine::GameObject* operatorsBadge = nullptr;

  engine::RectTransform* notificationPanel = nullptr;
  engine::RectTransform* notificationArrow = nullptr;
  engine::GameObject* swipeHint = nullptr;
  ZarvoGames::NotificationPanelHandler* notificationHandler = nullptr;  // slides the panel

  engine::RectTransform* tutorialLayer = nullptr;     // the tutorial's screens, under the market panel
  engine::RectTransform* tutorialTopLayer = nullptr;  // its touch blocker and hints, over everything but popups
  engine::RectTransform* popupLayer = nullptr;
  engine::RectTransform* flowLayer = nullptr;
};

}  // namespace pressmora
