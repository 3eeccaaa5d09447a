// The test programs' precompiled headers: the program's common headers plus
// GoogleTest, which every test source includes (QTest stays out: it carries
// a per-folder definition that would make the header unusable elsewhere).
#pragma once

#include "TesselPch.h"

#ifdef __cplusplus
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#endif
