/*
 * Names the integer codes found in PlatformCallResult::ErrorCode, so that calls and their users
 * compare against one set of values.
 */
#pragma once

namespace pelloria::networking {

// The codes a call's result carries; the transport raises only 201, 501 and 1002 to 1006.
class ServiceErrorCodes {
 public:
  // An envelope whose code is missing or not numeric also reads as this.
  static constexpr int SUCCESS = 0;
  static constexpr int DATABASE_ERROR = 100;
  static constexpr int USER_SESSION_UNDEFINED = 101;
  static constexpr int USER_SESSION_EXPIRED = 111;
  static constexpr int USER_SESSION_INCORRECT = 112;
  static constexpr int WRONG_PLEXA_ACCESS_KEY = 200;
  // Given to a result made without an envelope, or from one that is neither a record nor a list.
  static constexpr int DEFAULT_ERROR = 201;
  static constexpr int CHEATING = 352;
  static constexpr int INVALID_SIGNATURE = 501;
  static constexpr int BAD_CONNECTION = 1000;
  static constexpr int TIMEOUT = 1001;
  static constexpr int SECURITY_ERROR = 1002;
  static constexpr int HTTP_STATUS = 1003;
  static constexpr int IO_ERROR = 1004;
  static constexpr int NETWORK_ERROR = 1005;
  // Also ends a unique-transaction write for which no id came.
  static constexpr int BAD_RESULT = 1006;
  static constexpr int FB_AUTH_STATUS = 2000;
  static constexpr int FB_AUTH_FAILD = 2001;
  static constexpr int FB_REQUEST_IO_ERROR = 2003;
  static constexpr int FB_REQUEST_FAILD = 2004;
  static constexpr int FB_DATA_ERROR = 2005;
};

}  // namespace pelloria::networking
