#pragma once
// Empty marker carried by hidden items and their list entries.

namespace game {

class ITagMarker {
public:
    virtual ~ITagMarker() = default;
};

} // namespace game
