// The console's lines on the wall simulator, for tests that run both in one
// process.
#pragma once

#include "test_support.h"
#include "tests/app/app_fixture.h"
#include "tools/wallsim/wall_session.h"

#include <QObject>
#include <QStringList>

#include <memory>

// A wall of 2 rows and 4 columns: screens on COM1, AV matrix on COM2, VGA
// matrix on COM3, commands 5 ms apart.
inline ConfigRecipe simulatedWallRecipe()
{
    ConfigRecipe cfg;
    cfg.rows = QStringLiteral("2");
    cfg.cols = QStringLiteral("4");
    cfg.commandDelay = QStringLiteral("5");
    cfg.screenCom = QStringLiteral("1");
    cfg.avCom = QStringLiteral("2");
    cfg.vgaCom = QStringLiteral("3");
    return cfg;
}

// The simulator on the cfg_ch.xml already in `dir`: its links in dir/dev,
// its log lines appended to `log`, and a sys.ini mapping the console's ports
// to the links by relative paths, as the shipped sys.ini has them.
inline std::unique_ptr<wallsim::WallSession> openSimulatedWall(testsupport::TempAppDir &dir,
                                                               QStringList &log)
{
    auto session = std::make_unique<wallsim::WallSession>(wallsim::loadWallConfig(dir.path()));
    QObject::connect(session.get(), &wallsim::WallSession::logged,
                     [&log](const wallsim::LogEntry &e) { log << e.machine; });
    session->openLinks(dir.filePath(QStringLiteral("dev")));
    dir.writeFile(QStringLiteral("sys.ini"),
                  QByteArray("[LANGUAGE]\nLANGUAGE=CH\n\n")
                      + testsupport::portMapIni({{1, QStringLiteral("dev/COM1")},
                                                 {2, QStringLiteral("dev/COM2")},
                                                 {3, QStringLiteral("dev/COM3")}}));
    return session;
}
