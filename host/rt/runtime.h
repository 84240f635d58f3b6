// runtime.h: the whole core run time in one include.
#pragma once

#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/codeblock.h"
#include "host/rt/collector.h"
#include "host/rt/compare.h"
#include "host/rt/error_block.h"
#include "host/rt/error_object.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/object.h"
#include "host/rt/ref.h"
#include "host/rt/settings.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"
