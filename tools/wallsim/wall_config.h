#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace wallsim {

enum class MatrixKind { Av, Vga };

// One matrix that feeds the wall, as cfg_ch.xml describes it.
struct MatrixConfig
{
    QString element;               // "AV01", "RGB01"; empty when the wall names none
    bool present = false;          // the element exists
    int com = 0;                   // 0: no line
    int inputs = 0;                // jzin; 0 when unknown
    int outputs = 0;               // jzout; 0 when unknown
    QMap<int, QString> inputNames; // P### texts of AVin / RGBin

    // "003 摄像机", or with the console's default name.
    QString inputLabel(MatrixKind kind, int input) const;
};

// Matrix outputs feeding one screen unit (0 = not wired).
struct UnitWiring
{
    std::array<int, 9> av{};  // index 1..8: AV matrix k (screen input AVk)
    std::array<int, 3> vga{}; // index 1..2: VGA matrix k (screen input VGAk)
};

// What the simulator needs of cfg_ch.xml.
struct WallConfig
{
    int rows = 1;
    int columns = 1;
    int screenCom = 0;
    bool enabled = true;
    QString description;            // desc of the wall group
    QString organisation;           // corpname of /info/SYS
    double unitAspect = 16.0 / 9.0; // width / high of one screen
    MatrixConfig av;
    MatrixConfig vga;
    QVector<UnitWiring> units; // rows * columns, row-major
    QStringList warnings;      // oddities worth telling the operator about

    int unitCount() const { return rows * columns; }
    const MatrixConfig &matrix(MatrixKind kind) const { return kind == MatrixKind::Av ? av : vga; }

    // The console's wiring for a unit without an element: u + (k-1) * N.
    static UnitWiring defaultWiring(int unitNumber, int unitCount);
    // A wall of the given size with default wiring and no matrix lines.
    static WallConfig withDefaults(int rows, int columns);
};

// Reads <appDir>/cfg_ch.xml. Throws AppError with the operator's text
// (file, element, attribute) when it cannot be used.
WallConfig loadWallConfig(const QString &appDir);

} // namespace wallsim
