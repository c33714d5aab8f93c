#pragma once

// The window's controllers still include the catalogue by its former name.
#include "operations/outcome_texts.h"
