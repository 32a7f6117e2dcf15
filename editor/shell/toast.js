// The one-line message every operation reports its outcome with.

const TOAST_MS = 2200;

let toastElement = null;

export function mountToast(element) {
  toastElement = element;
}

// Each call schedules its own hiding, so a second toast shown soon after the
// first disappears when the first one's time is up.
export function toast(msg) {
  toastElement.textContent = msg;
  toastElement.classList.add('show');
  setTimeout(() => toastElement.classList.remove('show'), TOAST_MS);
}
