// The runner's own options: a part --only does not know is an error, not a run of nothing.
import { execFile } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const kRunner = join(dirname(fileURLToPath(import.meta.url)), '..', 'run-tests.mjs');

// Runs the runner with `args`; its exit code and what it wrote.
function RunRunner(args) {
  return new Promise((resolve) => {
    execFile(process.execPath, [kRunner, ...args], { timeout: 60000 }, (error, stdout, stderr) =>
      resolve({ Code: error ? (error.code ?? error.signal) : 0, Stdout: stdout, Stderr: stderr }),
    );
  });
}

async function MisspeltPart({ dist }) {
  const faults = [];
  // A known part beside the misspelt one: the known one must not run either.
  for (const only of ['tabel', 'axe,csp,ofline', '']) {
    const run = await RunRunner(['--dist', dist, '--only', only]);
    const what = `--only ${JSON.stringify(only)}`;
    if (run.Code === 0) faults.push(`${what} exits 0`);
    const wrong = only.split(',').find((part) => !['axe', 'csp'].includes(part));
    if (!run.Stderr.includes(JSON.stringify(wrong))) faults.push(`${what}: the error does not name ${JSON.stringify(wrong)}: ${JSON.stringify(run.Stderr.trim())}`);
    if (!run.Stderr.includes('table,')) faults.push(`${what}: the error does not list the parts`);
    if (/^(not )?ok - /m.test(run.Stdout)) faults.push(`${what} ran checks: ${JSON.stringify(run.Stdout.split('\n')[0])}`);
  }
  return faults;
}

export const kRunnerChecks = [
  { Part: 'only', Name: 'a part --only does not know (misspelt, empty) is refused, naming it and the parts, and runs nothing', Run: MisspeltPart },
];
