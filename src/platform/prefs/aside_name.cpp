/*
 * Builds the name from the time split up in UTC, so it does not depend on the machine's time zone.
 */
#include "platform/prefs/aside_name.h"

#include <cstdio>

namespace sb {

std::string AsideName(std::string_view base, std::time_t when, int counter) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 print as 202401.
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::string name(base);
    name += stamp;
    if (counter > 0) {
        name += '-';
        name += std::to_string(counter);
    }
    return name;
}

}  // namespace sb
