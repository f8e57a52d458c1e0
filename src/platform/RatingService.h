#pragma once
/// The rate-the-app prompt service: told how often the game has been started, it decides
/// whether to ask the player, and remembers the answer itself.
namespace ly {

class RatingService {
public:
    virtual ~RatingService() = default;
    virtual void init(int applicationStarts) = 0;
};

} // namespace ly
