#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;

// The console's look: Qt's Fusion style with a slate-blue palette built
// around the wall grid's dark blue, and the colours the panels share.
namespace look {

inline constexpr QColor GridBlue{0x38, 0x47, 0x5E};     // wall grid background
inline constexpr QColor GridLine{0x1C, 0x24, 0x31};
inline constexpr QColor WallTop{0x50, 0x65, 0x87};      // gradient behind the grid
inline constexpr QColor WallBottom{0x1A, 0x22, 0x2E};
inline constexpr QColor DialogTop{0x3C, 0x4A, 0x61};    // gradient behind dialogs
inline constexpr QColor DialogBottom{0x25, 0x2E, 0x3C};
inline constexpr QColor Accent{0x3D, 0x8B, 0xD9};       // selection and focus
inline constexpr QColor ErrorText{0xFF, 0x4D, 0x4D};    // red that reads on slate

QPalette consolePalette();
// The user-interface font: a sans-serif family that covers Chinese.
QFont consoleFont(int pointSize = 9);
// Fusion, the palette and the font for the whole application.
void applyConsoleLook(QApplication &app);

} // namespace look
