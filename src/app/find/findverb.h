// The find verb: the objects of a model, and of every model its gateways reach, whose text or
// notes hold a text, one line each as grep prints them.
#pragma once

#include "app/commandline.h"

TCommandLine::TSubcommand FindSubcommand();
