// Forward declarations of the network layer, for headers that only pass these types along.
#pragma once

namespace platform {

class CompletionQueue;
class HttpClient;
class HttpHeaders;
class HttpNetworkThread;
class HttpOperation;
class HttpRequest;
class MultipartFormData;
struct HttpError;
struct HttpResponse;
struct HttpURL;
enum class HttpErrorCode : int;

} // namespace platform
