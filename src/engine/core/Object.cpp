/*
 * Gives each object a rising serial and a shared token, emptied on destruction.
 */
#include "platform/Object.h"

namespace ly {

namespace {
uint64_t nextSerial = 1;
}

Object::Object() : token_(std::make_shared<ObjectToken>()), serial_(nextSerial++) {
    token_->ptr = this;
}

Object::~Object() { token_->ptr = nullptr; }

} // namespace ly
