#pragma once

#include <QString>

class ConfigDocument;

// The document edits of the schedule editor. Each works on the scene
// element 方案<number> under /info/预设方案 and saves at once; a scene that
// no longer exists is left alone (false), a failing save throws AppError.

// begdate: "1" (Monday) … "7" (Sunday); anything else throws AppError.
bool writeSceneDay(ConfigDocument &doc, const QString &sceneNumber, const QString &day);
// begtime: "hh:mm:ss"; a text that is not a time of day throws AppError.
bool writeSceneTime(ConfigDocument &doc, const QString &sceneNumber, const QString &time);
// enable: "True" or "False".
bool writeSceneEnabled(ConfigDocument &doc, const QString &sceneNumber, bool enabled);
// Removes the whole scene, its windows included.
bool deleteScene(ConfigDocument &doc, const QString &sceneNumber);

// The question asked before deleting: 您要删除方案003吗？
QString deleteSceneQuestion(const QString &sceneNumber);
