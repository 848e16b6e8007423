// Kernel services: one header per area under win/kernel/.
#pragma once

#include <win/types.h>
#include <win/errors.h>
#include <win/kernel/base.h>
#if __has_include(<win/kernel/memory.h>)
#include <win/kernel/memory.h>
#endif
#if __has_include(<win/kernel/strings.h>)
#include <win/kernel/strings.h>
#endif
#if __has_include(<win/kernel/format.h>)
#include <win/kernel/format.h>
#endif
#if __has_include(<win/kernel/sysinfo.h>)
#include <win/kernel/sysinfo.h>
#endif
#if __has_include(<win/kernel/files.h>)
#include <win/kernel/files.h>
#endif
#if __has_include(<win/kernel/mapping.h>)
#include <win/kernel/mapping.h>
#endif
#if __has_include(<win/kernel/profile.h>)
#include <win/kernel/profile.h>
#endif
#if __has_include(<win/kernel/modules.h>)
#include <win/kernel/modules.h>
#endif
#if __has_include(<win/kernel/resources.h>)
#include <win/kernel/resources.h>
#endif
#if __has_include(<win/kernel/process.h>)
#include <win/kernel/process.h>
#endif
