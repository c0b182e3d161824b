// `mindorra export`: a model written as a picture (PNG, JPEG, BMP, SVG, PDF), a model file, an
// HTML page with its picture, or a report (RTF, text), chosen by the output's extension or
// by --format; to a file, to standard output, or for several models into a folder.
#pragma once

#include "app/commandline.h"

TCommandLine::TSubcommand ExportSubcommand();
