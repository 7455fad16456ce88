#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hoopfall::platform {

/// How an asynchronous operation of an outside service ended.
enum class TaskStatus { Running, Completed, Canceled, Faulted };

/// An error reported by an outside service. One with `inner` errors is a gathering of them,
/// the way asynchronous operations report several failures at once.
struct ServiceError {
    std::string message;
    /// The name of the push-messaging service's own error code; absent for any other error.
    std::optional<std::string> messagingErrorCode;
    std::vector<ServiceError> inner;

    /// The single errors this one stands for, with every gathering opened, in order.
    std::vector<ServiceError> Flatten() const;
};

/// The outcome an asynchronous service operation hands to its completion.
struct ServiceTask {
    TaskStatus status = TaskStatus::Running;
    /// Set when the task is faulted.
    std::optional<ServiceError> error;

    static ServiceTask Completed() { return {TaskStatus::Completed, std::nullopt}; }
    static ServiceTask Canceled() { return {TaskStatus::Canceled, std::nullopt}; }
    static ServiceTask Faulted(ServiceError error) {
        return {TaskStatus::Faulted, std::move(error)};
    }
};

}  // namespace hoopfall::platform
