#pragma once

#include <QString>

class Prompter;
class TF1_main;

// Renders every settings dialog over `main` into `out`; false when a
// picture could not be written.
bool renderSettings(TF1_main &main, Prompter &prompter, const QString &out);
