#pragma once

#include <QList>
#include <QRect>
#include <QString>

class ConfigDocument;
class ConfigNode;

// The records of roaming windows and scenes in cfg_ch.xml, without widgets:
// the live store /info/漫游/M01, its "W" elements, and the "方案" elements of
// /info/预设方案 that hold copies of them.

// Window and scene numbers are written with three digits and read back as
// the three characters after the prefix, so 999 is the last of each.
constexpr int LastWindowNumber = 999;
constexpr int LastSceneNumber = 999;

// One roaming window: its rectangle in grid pixels and what it switches.
struct RoamingRecord
{
    QString name;      // element name, "W001"
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int multi = 0;     // 1 splice, 0 split, 2 leave as it is
    int source = 0;    // screen input code + 1; 1..8 AV matrix, 9/10 VGA matrix
    int matrix_in = 0; // matrix input channel, 0 = no matrix switching
    int ismy = 0;      // 1 movable, 0 fixed

    // Left, top, right (= left + width), bottom (= top + height).
    QRect rect() const { return QRect(x1, y1, x2 - x1, y2 - y1); }
    // The number in the name ("W012" -> 12), the panel's caption.
    int number() const;
};

QString liveStorePath();           // "/info/漫游/M01"
QString sceneContainerPath();      // "/info/预设方案"
QString windowName(int number);    // "W" + three digits
QString sceneName(int number);     // "方案" + three digits

// The live store; throws AppError when the file lacks it.
ConfigNode liveStore(const ConfigDocument &doc);
ConfigNode sceneContainer(const ConfigDocument &doc);

// Reads all eight attributes as integers. Throws AppError naming the element
// and the attribute when one is missing or not a number, or when multi is
// not 0, 1 or 2 (the splice frame has no other meaning).
RoamingRecord readRecord(const ConfigNode &element);
// Every child of `container`, read as above: all or nothing.
QList<RoamingRecord> readRecords(const ConfigNode &container);

// The number of a new window: the last child's number plus 1 (1 for an empty
// store); if that name is taken further up, the next free one. Throws
// AppError when it would pass 999.
int nextWindowNumber(const ConfigNode &store);
// The name of a new scene, by the same rule.
QString nextSceneName(const ConfigNode &scenes);

// A new window record appended to the store, its attributes in the order
// x1 y1 x2 y2 multi source matrix_in ismy; ismy is 0.
ConfigNode appendWindow(ConfigNode &store, int number, const QRect &rect, int multi, int source,
                        int matrixIn);

// Removes every child, the last one first.
void clearContainer(ConfigNode &container);

// A new scene element with copies of the store's windows, in the store's
// order. The scene gets monitor name content begdate begtime enable; each
// copy x1 y1 x2 y2 source matrix_in ismy multi, the rectangle as its text
// and the rest as integers. Every record is checked before anything is
// added, so a broken one leaves the document as it was.
ConfigNode appendSceneFromStore(ConfigNode &scenes, const QString &name,
                                const QString &description, const ConfigNode &store);
// The scene's windows into the store, in the scene's order, with attributes
// x1 y1 x2 y2 source multi ismy matrix_in, all as integers.
void copyWindowsToStore(const QList<RoamingRecord> &windows, ConfigNode &store);
