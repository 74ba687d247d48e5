// The sorting orders the game draws its world with, back to front, and the render layers it
// defines. Sprites of the same order draw by z; a part that must show over another gets a
// higher order here rather than a number at the place that builds it.
#pragma once

namespace ZarvoGames::DrawOrder {

// A floor's building, behind everything that moves.
inline constexpr int Background = -100;     // the back wall, and the plain colour behind the stack
inline constexpr int SideWall = -95;
inline constexpr int WallDecoration = -90;  // windows, pipes and posters on the back wall
inline constexpr int FloorSlab = -80;
inline constexpr int Backdrop = 0;          // the gallery's wall tiles
inline constexpr int GalleryPanel = 1;      // a floor's panel in the gallery

// The line and the machine's fixed parts, behind the products.
inline constexpr int LineGear = 1;
inline constexpr int LineBody = 2;
inline constexpr int LineBelt = 3;
inline constexpr int MachineFrame = 4;      // the press's frame, the hammer's stand

// The products and what they leave.
inline constexpr int ProductRemains = 4;    // beside a whole product in the gallery, under it
inline constexpr int ProductPreview = 5;    // a product standing alone in the gallery
inline constexpr int ProductShadow = 6;
inline constexpr int Remains = 7;           // a crushed product's remains on the belt
inline constexpr int Splash = 8;
inline constexpr int Product = 10;          // a product's own dust sits one below, its glint one above

// The machine's moving parts, over the products they crush; a face sits one above its part.
inline constexpr int MachineRod = 13;       // the press rod, the hammer's arm, the pipe's piston
inline constexpr int MachineHead = 14;
inline constexpr int MachinePlate = 15;
inline constexpr int MachineBottomPlate = 16;
inline constexpr int Stain = 17;            // stains stick over the machine parts they land on
inline constexpr int MachineHousing = 18;
inline constexpr int MachineGauge = 19;

// Over the floor.
inline constexpr int Caption = 20;          // world texts of the looking-glass scenes
inline constexpr int Effect = 40;           // crush effects; their smoke and trails one below
inline constexpr int Shutter = 40;          // a locked floor's door, over everything on the floor
inline constexpr int ShutterHousing = 42;
inline constexpr int ShutterFlap = 44;
inline constexpr int ShutterChain = 46;
inline constexpr int MoneyText = 50;

// The engine showcase's own pieces.
inline constexpr int ShowcasePanel = 1;
inline constexpr int ShowcaseSprite = 3;
inline constexpr int ShowcaseSparks = 4;
inline constexpr int ShowcaseConveyor = 5;
inline constexpr int ShowcaseCoins = 30;

}  // namespace ZarvoGames::DrawOrder

namespace ZarvoGames::DrawLayer {

// World objects on this render layer are drawn by the HUD's world view, over the HUD's floor
// buttons (the money texts).
inline constexpr int OverHud = 11;

}  // namespace ZarvoGames::DrawLayer
