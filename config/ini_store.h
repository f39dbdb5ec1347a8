// The INI store of the configuration: SimpleIni's char store, used without its wide
// character converters (the text is UTF-8 already when it reaches the store). Debian's
// SimpleIni.h keeps its template bodies behind SI_IMPLEMENTATION; we compile them
// ourselves rather than link its ICU-based library.
#pragma once

#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION
#endif
#ifndef SI_IMPLEMENTATION
#define SI_IMPLEMENTATION
#endif
#include <SimpleIni.h>
