// Fills a picture pattern's one number.
#include "app/picture_names.h"

#include <cstdio>

std::string numberedPicture(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}
