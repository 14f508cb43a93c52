#pragma once

namespace vavir::facebook {

class Request;

// The platform that carries graph requests: it sends one and later runs its callback once with the
// answer.
class RequestImpl {
public:
    virtual ~RequestImpl() = default;
    virtual void execute(Request* request) = 0;
};

}  // namespace vavir::facebook
