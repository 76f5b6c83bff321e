#pragma once

#include <QString>

class CommandSenders;
class ConfigDocument;
class SceneRecall;
struct Tmonitor;

// Puts the scene `key` ("方案001") on the first wall group through the
// scenes' own recall, with the whole-wall unit frame queued in front of it:
// the scene's windows replace the live store /info/漫游/M01, which is saved,
// and are replayed; the replay's sender sends the unit frame first.
//
// A scene that no longer exists, or a window of it that lacks one of its
// values, throws AppError saying the entry is skipped, and leaves the store,
// the queue and the grid as they were.
void scheduledRecall(const QString &key, const ConfigDocument &doc, const Tmonitor &wall,
                     CommandSenders &senders, SceneRecall &scenes);
