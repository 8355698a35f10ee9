// Opens outside addresses (the store page) in the system's browser or store app.
#pragma once

#include "platform/url_opener.h"

class SdlUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override;
};
