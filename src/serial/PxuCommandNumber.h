#pragma once

// The protocol's numbers moved to PxuProtocol.h; this name stays for the
// files that have not switched their include yet.
#include "PxuProtocol.h"
