// `mindorra publish`: a web of linked models written as a site of pages without a display.
#pragma once

#include <vector>

#include "app/commandline.h"

class TPublishingVerbs {
 public:
  static std::vector<TCommandLine::TSubcommand> Commands();
};
