// `mindorra print MODEL OUT.pdf`: the print jobs written to a PDF file without a display.
#pragma once

#include "app/commandline.h"

TCommandLine::TSubcommand PrintSubcommand();
