// The parental gate: a sum written in words, which a grown-up answers in digits and a child who
// cannot read yet cannot. A new sum every time; a wrong answer lets nothing through, and three
// in a row close the gate for a minute, so a child cannot find the answer by trying.

const WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
  "ten", "eleven", "twelve"];
const LOWEST = 3;
const HIGHEST = 12;
const WRONG_IN_A_ROW = 3;
const CLOSED_MS = 60 * 1000;

// Two numbers from 3 to 12 whose sum has two digits (10 to 24): never hit by one or two taps.
export function newSum(random = Math.random) {
  const pick = (lowest) => lowest + Math.floor(random() * (HIGHEST - lowest + 1));
  const a = pick(LOWEST);
  const b = pick(Math.max(LOWEST, 10 - a));
  return { question: `What is ${WORDS[a]} plus ${WORDS[b]}?`, answer: a + b };
}

// Wrong answers since the last right one, and until when the gate stays closed. Closing the
// dialog is no answer: only a wrong sum counts.
const tries = { wrong: 0, closedUntil: 0 };

function closedFor() {
  return Math.max(0, tries.closedUntil - Date.now());
}

// Asks in <dialog id="parental-gate"> (one text input, one button) before `purpose` ("to open
// the page with more games"). On the right answer `onPass()` runs at once, inside the grown-up's
// own tap (so a browser lets it open a window or its share sheet), and may return a line to show
// before the gate closes. Resolves to whether the answer was right; closing the dialog is a wrong
// answer. While the gate is closed it says so, for how long, and asks nothing.
export function askParentalGate(purpose, onPass) {
  const dialog = document.getElementById("parental-gate");
  const form = dialog.querySelector("form");
  const text = dialog.querySelector("p");
  const input = dialog.querySelector("input");
  const button = dialog.querySelector("button");
  const closed = closedFor();
  const sum = newSum();
  input.value = "";
  if (closed) {
    const seconds = Math.ceil(closed / 1000);
    text.textContent = `For grown-ups: after ${WRONG_IN_A_ROW} wrong answers in a row this stays ` +
      `closed for a minute. Try again in ${seconds} second${seconds === 1 ? "" : "s"}.`;
    input.hidden = true;
    button.textContent = "Close";
  } else {
    text.textContent = `For grown-ups, ${purpose}: ${sum.question} Type the answer in digits.`;
    input.hidden = false;
    button.textContent = "OK";
  }
  return new Promise((resolve) => {
    let outcome = closed ? { passed: false } : null; // once answered: {passed}
    const finish = () => {
      form.removeEventListener("submit", onSubmit);
      dialog.removeEventListener("close", finish);
      if (dialog.open) dialog.close();
      resolve(outcome ? outcome.passed : false);
    };
    const onSubmit = (event) => {
      event.preventDefault();
      if (outcome) return finish();
      const passed = input.value.trim() === String(sum.answer);
      outcome = { passed };
      let said;
      if (passed) {
        tries.wrong = 0;
        said = onPass();
      } else if (++tries.wrong >= WRONG_IN_A_ROW) {
        tries.wrong = 0;
        tries.closedUntil = Date.now() + CLOSED_MS;
        said = `That is not the answer, so nothing was done. After ${WRONG_IN_A_ROW} wrong ` +
          "answers in a row this stays closed for a minute.";
      } else {
        said = "That is not the answer, so nothing was done.";
      }
      if (!said) return finish();
      text.textContent = said;
      input.hidden = true;
      button.textContent = "Close";
      button.focus();
    };
    form.addEventListener("submit", onSubmit);
    dialog.addEventListener("close", finish);
    dialog.showModal();
    (closed ? button : input).focus();
  });
}
