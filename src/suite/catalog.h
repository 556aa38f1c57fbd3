#pragma once

#include <vector>

#include "base/file_catalog.h"

namespace mo {

/// The catalog entries of all keyed files of the module, the work files included.
std::vector<FileCatalogRecord> CatalogEntries();

}  // namespace mo
